#pragma once
// The content every benchmark runs on. The School (content/school/school.jsonc) when it exists and
// loads; otherwise a small fixture written to a temporary folder: the game manager, `move`, one
// object for every other behaviour type, the turn buttons and a button for every other operation of
// `move`, and a plain stand-in for everything else the behaviours bind. Both are loaded from disk the
// same way, so every figure is measured on the same path the game takes.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/scene_def.h"
#include "platform/behaviour_types.h"

namespace se::bench {

struct Content {
    std::filesystem::path root;  // the root content file
    bool school = false;         // the real School, not the fixture
    std::string why;             // why the fixture stands in, when it does
    BehaviourTypes types;
    std::unique_ptr<content::SceneDef> def;
    std::filesystem::path fixtureDir;  // removed with the content, at exit

    Content() = default;
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    ~Content() {
        std::error_code ignored;
        if (!fixtureDir.empty()) std::filesystem::remove_all(fixtureDir, ignored);
    }
};

// Loaded once per process; never null. Exits with a one-line error when even the fixture fails.
const Content& content();

// The walkthrough script of the game, when it has been written and the content is the School it
// plays (empty path otherwise: the fixture has none of its objects).
std::filesystem::path walkthroughScript(const Content& c);

// Writes the fixture's root file into `dir` and returns its path.
std::filesystem::path writeFixture(const std::filesystem::path& dir, const BehaviourTypes& types);

}  // namespace se::bench
