/*
 * Turns the text of a settings file into a Settings value or a single error line. parseSettings
 * parses it, checks the key names of the root and of the identifier sections, copies the
 * identifiers listed in kSettingKeys and leaves the optional simulatedAds section to
 * readSimulation. One Reader goes through all these steps and keeps the first failure; its checks
 * return false on trouble, so callers stop at once. An optional value that is absent leaves the
 * output field as it was, which is how defaults survive. readSettingsFile puts the file reading in
 * front.
 */
#include "engine/settings/settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/content/jsonc.h"

namespace se {

namespace {

using content::Node;

// Walks the document, stopping at the first problem, which becomes the one error line.
class Reader {
  public:
    // Keeps a reference to the file name, not a copy, so the caller's string must outlive the
    // Reader; error may be null.
    Reader(const std::string& file, std::string* error) : file_(file), error_(error) {}

    bool failed() const { return failed_; }
    // Returns false even when it records the error, so a check can end with "return fail(...)". A
    // line of 0 or less means no known position and leaves the ":line" part out.
    bool fail(int line, const std::string& message) {
        if (failed_) return false;
        failed_ = true;
        if (error_) *error_ = file_ + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
        return false;
    }

    // The members of `section` that are objects themselves, checked to hold only `allowed`.
    bool onlyKeys(const Node& section, const std::string& path, std::vector<std::string> allowed) {
        if (!section.isObject())
            return fail(section.line, (path.empty() ? "the settings" : quoted(path)) +
                                          " must be an object, not " + section.typeName());
        // The error names the full path: key "foo" in section "ads" is reported as "ads.foo", and
        // at the root, where path is empty, as "foo".
        for (const auto& [key, value] : section.members)
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return fail(value.line, "unknown key " + quoted(join(path, key)));
        return true;
    }

    const Node* member(const Node& section, const std::string& key) { return section.get(key); }

    // A null node passes, so a caller that requires the key must test for it first, as
    // parseSettings does.
    bool text(const Node* n, const std::string& path, std::string& out) {
        if (!n) return true;
        if (!n->isString() || n->str.empty())
            return fail(n->line, quoted(path) + " must be a non-empty text, not " +
                                     (n->isString() ? "an empty one" : n->typeName()));
        out = n->str;
        return true;
    }

    bool number(const Node* n, const std::string& path, double low, double high, double& out) {
        if (!n) return true;
        // Written as a negated range test so that a NaN, which compares false with everything, is
        // refused too. Both bounds are allowed: for 0 to 1, the value 1 passes and 1.5 gives "must
        // be a number from 0 to 1, not 1.5".
        if (!n->isNumber() || !(n->num >= low && n->num <= high)) {
            std::ostringstream range;
            range << "must be a number from " << low << " to " << high << ", not ";
            if (n->isNumber())
                range << n->num;
            else
                range << n->typeName();
            return fail(n->line, quoted(path) + " " + range.str());
        }
        out = n->num;
        return true;
    }

    template <class Int>
    bool integer(const Node* n, const std::string& path, double low, double high, Int& out) {
        // Starts from the current value so that an absent key writes the same number back. The
        // value travels as a double, which holds whole numbers exactly only up to 2^53, so a
        // caller's high bound should not exceed that.
        double v = static_cast<double>(out);
        if (!number(n, path, low, high, v)) return false;
        // Runs before the cast, which would silently turn 2.5 into 2.
        if (n && std::floor(v) != v) return fail(n->line, quoted(path) + " must be a whole number");
        out = static_cast<Int>(v);
        return true;
    }

    template <class Enum>
    bool choice(const Node* n, const std::string& path,
                const std::vector<std::pair<std::string, Enum>>& choices, Enum& out) {
        if (!n) return true;
        // Collects the names passed over, so that when none matches the error can list them all,
        // such as "main", "worker". A node that is not a string matches none and gets the same
        // message.
        std::string names;
        for (const auto& [name, value] : choices) {
            if (n->isString() && n->str == name) {
                out = value;
                return true;
            }
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        }
        return fail(n->line, quoted(path) + " must be one of " + names);
    }

    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string quoted(const std::string& s) { return "\"" + s + "\""; }

  private:
    const std::string& file_;
    std::string* error_;
    bool failed_ = false;
};

// Fields read before a failure stay changed in out; parseSettings then drops the whole Settings,
// so no caller sees a half-read one.
bool readSupply(Reader& r, const Node* n, const std::string& path,
                SimulatedAdsSettings::Supply& out) {
    if (!n) return true;
    if (!r.onlyKeys(*n, path, {"fillRate", "loadDelay", "outcome"})) return false;
    return r.number(r.member(*n, "fillRate"), path + ".fillRate", 0, 1, out.fillRate) &&
           r.number(r.member(*n, "loadDelay"), path + ".loadDelay", 0, 3600, out.loadDelay) &&
           r.choice<ShowOutcome>(r.member(*n, "outcome"), path + ".outcome",
                                 {{"watched", ShowOutcome::Watched},
                                  {"closedEarly", ShowOutcome::ClosedEarly},
                                  {"failedToShow", ShowOutcome::FailedToShow}},
                                 out.outcome);
}

bool readSimulation(Reader& r, const Node* n, SimulatedAdsSettings& out) {
    if (!n) return true;
    const std::string p = "simulatedAds";
    if (!r.onlyKeys(*n, p,
                    {"network", "videoAds", "adLength", "closeEarlyAfter", "reward", "rewardEvents",
                     "eventThread", "defaultPlacement", "placements", "seed"}))
        return false;
    // The || chain stops at the first check that fails, so the order here decides which problem is
    // reported when there are several.
    if (!readSupply(r, r.member(*n, "network"), p + ".network", out.network) ||
        !readSupply(r, r.member(*n, "videoAds"), p + ".videoAds", out.videoAds) ||
        !r.number(r.member(*n, "adLength"), p + ".adLength", 0, 600, out.adLength) ||
        !r.number(r.member(*n, "closeEarlyAfter"), p + ".closeEarlyAfter", 0, 600,
                  out.closeEarlyAfter) ||
        !r.integer(r.member(*n, "rewardEvents"), p + ".rewardEvents", 0, 100, out.rewardEvents) ||
        !r.integer(r.member(*n, "seed"), p + ".seed", 0, 9007199254740992.0, out.seed) ||
        !r.choice<EventThread>(r.member(*n, "eventThread"), p + ".eventThread",
                               {{"main", EventThread::Main}, {"worker", EventThread::Worker}},
                               out.eventThread) ||
        !r.text(r.member(*n, "defaultPlacement"), p + ".defaultPlacement", out.defaultPlacement))
        return false;
    if (const Node* reward = r.member(*n, "reward")) {
        if (!r.onlyKeys(*reward, p + ".reward", {"type", "amount"}) ||
            !r.text(r.member(*reward, "type"), p + ".reward.type", out.reward.type) ||
            !r.number(r.member(*reward, "amount"), p + ".reward.amount", -1e15, 1e15,
                      out.reward.amount))
            return false;
    }
    if (const Node* list = r.member(*n, "placements")) {
        if (!list->isArray()) return r.fail(list->line, "\"" + p + ".placements\" must be a list");
        // A list in the file replaces the default placements instead of adding to them, and an
        // empty list leaves none.
        out.placements.clear();
        for (const Node& item : list->items) {
            std::string name;
            // Refuses an item that is empty or not a text. The path carries no index, so the line
            // number is what tells the items apart.
            if (!r.text(&item, p + ".placements", name)) return false;
            out.placements.push_back(name);
        }
    }
    return true;
}

}  // namespace

std::optional<Settings> parseSettings(const std::string& text, const std::string& fileName,
                                      std::string* error) {
    Reader r(fileName, error);
    content::ParseResult parsed = content::parseJsonc(text);
    if (!parsed.error.empty()) {
        r.fail(parsed.errorLine, "not valid JSON with comments: " + parsed.error);
        return std::nullopt;
    }
    const Node& root = parsed.root;
    if (!r.onlyKeys(root, "", {"videoAds", "ads", "simulatedAds"})) return std::nullopt;
    // A key that no identifier takes is a misspelling or a key of another build.
    for (const char* section : {"videoAds", "ads"}) {
        // Derives the allowed names from kSettingKeys, so a new identifier in a known section
        // needs only a table entry: for "ads", "ads.rewardedUnitId" yields "rewardedUnitId". The
        // dot in the prefix keeps a section whose name merely begins with "ads" from matching.
        std::vector<std::string> names;
        for (const SettingKey& k : kSettingKeys) {
            const std::string_view key = k.key;
            if (key.starts_with(std::string(section) + "."))
                names.emplace_back(key.substr(key.find('.') + 1));
        }
        const Node* s = r.member(root, section);
        // A missing section passes here; the loop over the required keys below reports it by its
        // first key.
        if (s && !r.onlyKeys(*s, section, names)) return std::nullopt;
    }

    Settings out;
    for (const SettingKey& k : kSettingKeys) {
        const std::string key = k.key;
        // Splits at the first dot: "videoAds.gameId" looks up "videoAds" in the root, then
        // "gameId" inside it.
        const Node* s = r.member(root, key.substr(0, key.find('.')));
        const Node* value = s ? r.member(*s, key.substr(key.find('.') + 1)) : nullptr;
        if (!value) {
            // Points at the line of the section that lacks the key; when the section itself is
            // absent there is no line to give, so 0 leaves it out.
            r.fail(s ? s->line : 0, "missing the key \"" + key + "\" (" + k.meaning + ")");
            return std::nullopt;
        }
        if (!r.text(value, key, out.values[key])) return std::nullopt;
    }
    if (!readSimulation(r, r.member(root, "simulatedAds"), out.simulatedAds)) return std::nullopt;
    return out;
}

std::optional<Settings> readSettingsFile(const std::filesystem::path& path, std::string* error) {
    content::FileText file = content::readRegularFile(path.string());
    if (!file.error.empty()) {
        // A missing file needs no further reason; for other failures file.error is worded to
        // follow "it".
        if (error)
            *error = path.string() + ": cannot read the settings file" +
                     (file.missing ? "" : ": it " + file.error);
        return std::nullopt;
    }
    // The temporary path string lives until parseSettings has returned, which covers the reference
    // its Reader keeps.
    return parseSettings(file.text, path.string(), error);
}

}  // namespace se
