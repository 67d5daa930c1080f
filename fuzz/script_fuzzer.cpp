// Fuzzes the script language: any text runs on a tiny scene to a pass, a failure or a clean
// "broken" report, never a crash. Run under ASan and UBSan (preset `fuzz`); scripts/reliability.sh
// runs it for a bounded time, seeded with the game's own scripts.
//
// Two things a script may legitimately do are kept out of the fuzzer's reach: writing a dump to
// any path it names (every `dump` goes to the fuzzer's own directory) and playing for hours of
// virtual time (an input with a number above a few seconds on a wait, settle or frames line is
// skipped, however it is spelt).

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/content/loader.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "game/behaviours.h"

namespace {

namespace fs = std::filesystem;

// A camera, a button, a hit box in front of the camera, a hidden one, a slider on the mixer, a
// text, a clip and a material: something for every command and expectation to find.
const char* kScene = R"({
  "scene": "School",
  "mixer": {"BGMVol": {"min": -80, "max": 0, "value": -10}},
  "materials": {"wood": {"color": [0.5, 0.3, 0.1, 1]}},
  "clips": {"Spin": {"length": 1, "tracks": [{"property": "rotation",
                                               "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}]}},
  "objects": [
    {"name": "cam", "camera": {"fov": 60}},
    {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
      {"name": "Go", "ui": {"kind": "button", "rect": [100, 100, 200, 100]}},
      {"name": "Label", "ui": {"kind": "text", "rect": [100, 300, 400, 100], "text": "hello"}},
      {"name": "Vol", "ui": {"kind": "slider", "rect": [100, 500, 600, 80], "min": -80,
                             "max": 0, "value": -10, "onChange": "SoundOption.SetBGM"}}
    ]},
    {"name": "Box", "position": [0, 0, 5], "collider": {"size": [1, 1, 1]}, "material": "wood",
     "clips": ["Spin"]},
    {"name": "HiddenBox", "shown": false, "position": [1, 0, 5], "collider": {"size": [1, 1, 1]}},
    {"name": "Options", "behaviours": [{"type": "SoundOption"}]}
  ]
})";

struct World {
    se::BehaviourTypes types;
    std::unique_ptr<se::content::SceneDef> def;
    fs::path dir;
};

World& world() {
    static World w = [] {
        World made;
        se::registerGameBehaviours(made.types);
        se::content::Diagnostics diag;
        auto def = se::content::loadSceneFromText("scene.jsonc", {{"scene.jsonc", kScene}}, diag);
        if (!def) {
            fprintf(stderr, "script fuzzer: the fixture scene does not load:\n%s",
                    diag.text().c_str());
            std::abort();
        }
        made.def = std::make_unique<se::content::SceneDef>(std::move(*def));
        // A tmpfs where there is one: every input starts on a new save, created and synced.
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "se-script-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        made.dir = pattern;
        return made;
    }();
    return w;
}

// True when some line that may wait holds a number above the limit. Backslashes are dropped
// first, since the script's quoting drops them, and every position is read as a number, so no
// spelling (quotes, exponents, hex floats) can hide a long wait.
bool waitsTooLong(const std::string& text) {
    constexpr double kLimit = 5;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("wait") == std::string::npos && line.find("settle") == std::string::npos &&
            line.find("frames") == std::string::npos) {
            continue;
        }
        std::string plain;
        for (char c : line)
            if (c != '\\') plain.push_back(c);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            char* end = nullptr;
            const double v = std::strtod(plain.c_str() + i, &end);
            if (end != plain.c_str() + i && !(std::fabs(v) <= kLimit)) return true;
        }
    }
    return false;
}

// Every `dump` line writes to the fuzzer's own file instead of the path it names.
std::string redirectDumps(const std::string& text, const fs::path& file) {
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r\f\v\"");
        if (line.find("dump") != std::string::npos &&
            (first == std::string::npos || line.compare(first, 4, "dump") == 0)) {
            line = "dump " + file.string();
        } else if (line.find("dump") != std::string::npos) {
            line = "# " + line;  // a quoted or oddly spaced dump: left out rather than guessed
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (waitsTooLong(text)) return -1;
    text = redirectDumps(text, w.dir / "dump.json");
    std::error_code ec;
    for (const char* name : {"progress.db", "progress.db-wal", "progress.db-shm"}) {
        fs::remove(w.dir / "save" / name, ec);
    }

    se::SessionConfig config;
    config.saveDir = w.dir / "save";
    se::Session session(*w.def, w.types, config);
    se::content::Diagnostics diag;
    std::string notice;
    if (!session.start(diag, &notice)) std::abort();  // the fixture is known to be good
    std::ostringstream out, err;
    se::runScript(text, "fuzz.txt", se::ScriptRun{session, out, err, true});
    return 0;
}
