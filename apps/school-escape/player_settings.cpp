/*
 * Keeps the player's settings as one JSON object on disk. Each reader loads the file anew through
 * `readObject` and picks out its own keys; a missing file or key gives no value, and a value of
 * the wrong kind gives a warning and no value. Each saver hands its keys to `saveKeys`, which
 * reads the file, lays the changes over it and puts the result in place by a rename. Nothing is
 * cached between calls, so a reader sees what the file holds at that moment.
 */
#include "apps/school-escape/player_settings.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/jsonc.h"

namespace se {

namespace {

using nlohmann::json;

// The player's settings hold a language; anything near this size is not ours.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// Has three outcomes: the file's object, an empty object when there is no file yet, or nothing,
// with the reason in `problem`. Callers can therefore treat a first run like a file without their
// key. `problem` may be null and is written only on failure, so a caller can test it for being
// empty.
std::optional<json> readObject(const std::filesystem::path& path, std::string* problem) {
    content::FileText file = content::readRegularFile(path.string(), kMaxSettingsBytes);
    if (file.missing) return json::object();  // no file yet
    auto unreadable = [&](const std::string& why) -> std::optional<json> {
        if (problem) *problem = "the settings file " + path.string() + " " + why;
        return std::nullopt;
    };
    if (!file.error.empty()) return unreadable(file.error);
    // Values nested deeper than any settings file needs are refused, not built: writing the file
    // back would walk them recursively.
    bool tooDeep = false;
    // The last argument turns exceptions off: a syntax error gives a discarded value instead of
    // throwing. Once `tooDeep` is set, the callback refuses everything that follows as well.
    json j = json::parse(
        file.text,
        [&](int depth, json::parse_event_t, json&) {
            if (depth > content::kMaxJsonDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    // Asked before the general check, so that a file refused for its depth is reported as such and
    // not as something other than a JSON object.
    if (tooDeep)
        return unreadable("nests deeper than " + std::to_string(content::kMaxJsonDepth) +
                          " levels");
    if (j.is_discarded() || !j.is_object()) return unreadable("is not a JSON object");
    return j;
}

}  // namespace

// A variable that is set but empty counts as unset. With `XDG_CONFIG_HOME=/cfg` the result is
// `/cfg/school-escape/settings.json`; with only `HOME=/h` it is
// `/h/.config/school-escape/settings.json`. The temporary directory is the last resort.
std::filesystem::path playerSettingsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "school-escape" / "settings.json";
}

std::optional<std::string> readSavedLanguage(const std::filesystem::path& path,
                                             std::string* warning) {
    auto j = readObject(path, warning);
    if (!j) return std::nullopt;
    auto it = j->find("language");
    if (it == j->end()) return std::nullopt;
    // These are the same two languages that `--language` accepts in main.cpp; another one has to
    // be added in both places.
    if (!it->is_string() || (*it != "en" && *it != "ja")) {
        if (warning)
            *warning =
                "the settings file " + path.string() + " names no language this game has (en, ja)";
        return std::nullopt;
    }
    return it->get<std::string>();
}

namespace {

// Writes `changes` over what the file holds.
bool saveKeys(const std::filesystem::path& path, const json& changes, std::string* error) {
    std::error_code ec;
    // A failure here is not reported by itself: without the folder, opening the temporary file
    // below fails and gives the error.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string problem;
    auto j = readObject(path, &problem);
    if (!j) {
        // Never lose what the player wrote: the unreadable file goes aside.
        auto aside = path;
        aside += ".unreadable";
        // Looks for a name not yet taken, so files set aside earlier stay: first `.unreadable`,
        // then `.unreadable-2`, `.unreadable-3` and so on.
        for (int i = 2; std::filesystem::exists(aside, ec); ++i) {
            aside = path;
            aside += ".unreadable-" + std::to_string(i);
        }
        std::filesystem::rename(path, aside, ec);
        j = json::object();
    }
    // Replaces only the top-level keys named in `changes`: `{"language":"ja","muted":true}`
    // updated with `{"language":"en"}` keeps `muted`.
    j->update(changes);
    auto temp = path;
    temp += ".new";
    {
        // Written beside the target, so the rename stays within one folder and swaps the whole
        // file in one step. A failed write returns before that and leaves the old settings in
        // place. The inner block closes the stream ahead of the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << j->dump(2) << "\n";
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec && error) *error = "cannot write " + path.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

bool saveLanguage(const std::filesystem::path& path, const std::string& language,
                  std::string* error) {
    return saveKeys(path, json{{"language", language}}, error);
}

std::optional<bool> readSavedLargeText(const std::filesystem::path& path, std::string* warning) {
    auto j = readObject(path, warning);
    if (!j) return std::nullopt;
    auto it = j->find("largeText");
    if (it == j->end()) return std::nullopt;
    if (!it->is_boolean()) {
        if (warning)
            *warning = "the settings file " + path.string() +
                       " has \"largeText\" that is not true or false";
        return std::nullopt;
    }
    return it->get<bool>();
}

bool saveLargeText(const std::filesystem::path& path, bool large, std::string* error) {
    return saveKeys(path, json{{"largeText", large}}, error);
}

// The two values are judged separately: a wrong `effectsVolume` does not keep a good `muted` from
// being read.
SoundSettings readSoundSettings(const std::filesystem::path& path, std::string* warning) {
    SoundSettings out;
    auto j = readObject(path, warning);
    if (!j) return out;
    auto bad = [&](const char* key, const char* kind) {
        if (warning)
            *warning =
                "the settings file " + path.string() + " has \"" + key + "\" that is not " + kind;
    };
    if (auto it = j->find("effectsVolume"); it != j->end()) {
        // Accepts whole numbers as well as fractions, so a hand-written `-6` works like `-6.0`.
        if (it->is_number())
            out.effectsDb = it->get<float>();
        else
            bad("effectsVolume", "a number");
    }
    if (auto it = j->find("muted"); it != j->end()) {
        if (it->is_boolean())
            out.muted = it->get<bool>();
        else
            bad("muted", "true or false");
    }
    return out;
}

bool saveSoundSettings(const std::filesystem::path& path, float effectsDb, bool muted,
                       std::string* error) {
    // Both keys go in one call, so a single replacement of the file carries the pair.
    return saveKeys(path, json{{"effectsVolume", effectsDb}, {"muted", muted}}, error);
}

}  // namespace se
