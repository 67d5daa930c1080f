// What the fuzzers found, kept as tests: each input once crashed the game or was undefined
// behaviour, and must now end in a clean error (or a clean success).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"
#include "game/behaviours.h"
#include "tests/reliability/game_process.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

struct ContentCase {
    const char* name;
    const char* objects;  // the inside of the scene's object list, after its camera
    const char* problem;  // a part of the one-line error
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.name;
}

// Numbers beyond what their field can hold were converted anyway.
const ContentCase kContent[] = {
    {"WholeNumberBeyondAnInt",
     R"({"name": "Go", "ui": {"kind": "button", "rect": [0, 0, 10, 10], "order": 3e9}})",
     "\"order\" of object \"Go\" ui is out of range"},
    {"NumberBeyondAFloat", R"({"name": "Box", "position": [0, 1e39, 0]})",
     "a number too large for the content"},
    {"BehaviourIntBeyondAnInt",
     R"({"name": "Nav", "behaviours": [{"type": "move", "values": {"wallNo": 3e9}}]})",
     "number \"wallNo\" set for move on \"Nav\" is out of range"},
};

class ContentFinding : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentFinding, EndsInAClearError) {
    const std::string text = std::string(R"({"scene": "School", "objects": [)"
                                         R"({"name": "cam", "camera": {"fov": 60}}, )") +
                             GetParam().objects + "]}";
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("scene.jsonc", {{"scene.jsonc", text}}, diag);
    if (def) {
        BehaviourTypes types;
        registerGameBehaviours(types);
        MemoryProgressStore store;
        Services services;
        services.store = &store;
        Runtime rt(*def, types, services);
        EXPECT_FALSE(rt.start(diag));
    }
    EXPECT_NE(diag.text().find(GetParam().problem), std::string::npos) << diag.text();
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, ContentFinding, ::testing::ValuesIn(kContent),
                         [](const auto& info) { return std::string(info.param.name); });

// A key that is not UTF-8 (a script's `store`) made the dump throw and the game stop. The store
// now refuses any key the game would never write, so it never reaches a save or a dump.
TEST(ScriptFinding, DumpOfAKeyThatIsNotUtf8) {
    TempDir dir;
    writeBytes(dir.path() / "script.txt",
               "store doesHave\xff\xfe\ndump " + (dir.path() / "dump.json").string() + "\n");
    std::vector<std::string> args = storeOnlyContent();
    args.insert(args.end(), {"--save-dir", (dir.path() / "save").string(), "script", "--quiet",
                             (dir.path() / "script.txt").string()});
    GameOutput run = runGame(args);
    ASSERT_TRUE(run.end.exited) << "died by signal " << run.end.signal;
    EXPECT_EQ(run.end.exitCode, 0) << run.err;
    std::ifstream in(dir.path() / "dump.json");
    EXPECT_EQ(nlohmann::json::parse(in)["keys"], nlohmann::json::array());
}

}  // namespace
}  // namespace se::test
