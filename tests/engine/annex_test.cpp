// A second game on the same engine: the annex (annex/annex.h) loads, plays, saves its milestone
// and continues from it through the runtime, the session and the script language, and a runtime
// of two scenes goes from one to the other by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "tests/engine/annex/annex.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

content::SceneDef load(const std::string& root) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(root, annex::annexFiles(), diag);
    EXPECT_TRUE(def) << diag.text();
    return def ? *def : content::SceneDef{};
}

// A save directory of the test's own, gone afterwards.
class SaveDir {
  public:
    SaveDir()
        : path_(std::filesystem::temp_directory_path() /
                ("se-annex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~SaveDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class AnnexGame : public ::testing::Test {
  protected:
    AnnexGame() { annex::registerAnnex(types); }

    // Runs a script on a session of the annex; returns its status, failures in `err`.
    int play(const std::string& script) {
        SessionConfig config;
        config.saveDir = dir.path();
        Session session(def, types, config);
        content::Diagnostics diag;
        std::string notice;
        if (!session.start(diag, &notice)) {
            ADD_FAILURE() << diag.text();
            return kScriptBroken;
        }
        return runScript(script, "annex.txt", ScriptRun{session, out, err, false});
    }

    BehaviourTypes types;
    content::SceneDef def = load("annex.jsonc");
    SaveDir dir;
    std::ostringstream out, err;
};

TEST_F(AnnexGame, PlaysToItsMilestoneAndContinuesFromIt) {
    EXPECT_EQ(play(R"(
expect live key
tap toStore
tap door
expect log "the door is locked"
expect no-key annexDoorOpen
tap toHall
tap key
expect sound Annex.se
expect live keySlot
tap toStore
tap door
expect hidden doorOpen
wait 0.5
expect live doorOpen
expect log "the door opens"
expect key annexDoorOpen
expect hidden keySlot
restart
expect value Annex.opened true
expect value Annex.room 0
expect not-live key
tap toStore
expect live doorOpen
expect not-live door
)"),
              kScriptPassed)
        << err.str();
}

TEST_F(AnnexGame, AFreshSaveStartsWithTheDoorShut) {
    // The milestone is kept in this save directory only: a second session on it continues, a
    // session on another directory starts afresh.
    ASSERT_EQ(play("tap key\ntap toStore\ntap door\nwait 1\nexpect key annexDoorOpen\n"),
              kScriptPassed)
        << err.str();
    SaveDir other;
    SessionConfig config;
    config.saveDir = other.path();
    Session session(def, types, config);
    content::Diagnostics diag;
    std::string notice;
    ASSERT_TRUE(session.start(diag, &notice)) << diag.text();
    EXPECT_EQ(runScript("expect value Annex.opened false\nexpect live key\n", "fresh.txt",
                        ScriptRun{session, out, err, false}),
              kScriptPassed)
        << err.str();
}

TEST(TwoScenes, TheTitleLoadsTheAnnexByNameAndAnUnknownNameIsRefused) {
    BehaviourTypes types;
    annex::registerAnnex(types);
    const content::SceneDef title = load("title.jsonc");
    const content::SceneDef annexScene = load("annex.jsonc");
    test::MemoryStore store;
    Services services;
    services.store = &store;
    Runtime rt({&title, &annexScene}, types, services);
    content::Diagnostics diag;
    ASSERT_TRUE(rt.start(diag)) << diag.text();
    EXPECT_EQ(rt.def().name, "AnnexTitle");

    rt.loadScene("Basement");
    rt.frame(Runtime::kFrame);
    EXPECT_EQ(rt.def().name, "AnnexTitle");
    ASSERT_FALSE(rt.logs().empty());
    EXPECT_EQ(rt.logs().back().text, "runtime: no scene \"Basement\" to load");

    std::string why;
    ASSERT_TRUE(rt.tapPointOf(rt.find("start"), &why)) << why;
    const auto at = *rt.tapPointOf(rt.find("start"), &why);
    rt.tapAt(at.x, at.y);
    EXPECT_EQ(rt.def().name, "Annex");
    EXPECT_FALSE(rt.find("start").valid()) << "the title's objects went with it";
    rt.prepare();
    ASSERT_TRUE(rt.tapPointOf(rt.find("key"), &why)) << why;
    EXPECT_NE(rt.findBehaviour("Annex", &why), nullptr) << why;
    EXPECT_EQ(rt.findBehaviour("AnnexTitle", &why), nullptr);
}

}  // namespace
}  // namespace se
