// Each game keeps its progress in a file of its own in the save directory, named after its id,
// with the keys under the flags' own names: two games on one save directory never see each
// other's milestones.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/script/session.h"
#include "engine/store/save_files.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

// The name is pasted into the JSON as it is, so it must hold no quote or backslash. Content that
// does not load throws, since there is no scene to return.
content::SceneDef sceneNamed(const std::string& name) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(
        "root.jsonc",
        {{"root.jsonc",
          R"({"scene": ")" + name + R"(", "objects": [{"name": "cam", "camera": {"fov": 60}}]})"}},
        diag);
    if (!def) throw std::runtime_error(diag.text());
    return std::move(*def);
}

// Plays one whole session on `dir`: opens the store, writes one key unless `write` is empty, and
// lists what it holds. The session ends on return, so the next call sees only what reached the
// directory.
std::vector<std::string> keysAfter(const content::SceneDef& def, const fs::path& dir,
                                   const std::string& write) {
    BehaviourTypes types;
    SessionConfig config;
    config.saveDir = dir;
    Session session(def, types, config);
    content::Diagnostics diag;
    std::string notice;
    EXPECT_TRUE(session.start(diag, &notice)) << diag.text();
    EXPECT_EQ(notice, "");
    if (!write.empty()) session.store().write(write, true);
    return session.store().keys();
}

TEST(GameSaves, EachGameIdHasItsOwnFile) {
    TempDir dir;
    const auto alpha = sceneNamed("Alpha"), beta = sceneNamed("Beta");
    EXPECT_EQ(keysAfter(alpha, dir.path(), "doesHaveChoke"),
              std::vector<std::string>{"doesHaveChoke"});
    EXPECT_EQ(keysAfter(beta, dir.path(), "doesHaveRed"), std::vector<std::string>{"doesHaveRed"});
    // Alpha again, with no write: its key must come from disk, and Beta's doesHaveRed, stored in
    // between, must not appear.
    EXPECT_EQ(keysAfter(alpha, dir.path(), ""), std::vector<std::string>{"doesHaveChoke"});
    EXPECT_TRUE(fs::exists(dir.path() / "Alpha.db"));
    EXPECT_TRUE(fs::exists(dir.path() / "Beta.db"));
}

TEST(GameSaves, FileNameOfAGameId) {
    struct Case {
        const char* id;
        const char* file;
    };
    // Dots and dashes inside an id stay, while a leading dot, a slash or a space becomes an
    // underscore: "../up" turns into "_._up", which cannot leave the save directory. An empty id
    // falls back to "game".
    const Case cases[] = {{"School", "School.db"},       {"night.school-2", "night.school-2.db"},
                          {"../up", "_._up.db"},         {".hidden", "_hidden.db"},
                          {"two words", "two_words.db"}, {"", "game.db"}};
    for (const Case& c : cases) EXPECT_EQ(save_files::fileNameForGame(c.id), c.file) << c.id;
}

}  // namespace
}  // namespace se::test
