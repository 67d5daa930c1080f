// A recorded session replays to the same state: the annex is played with taps, waits and a trip
// to the background, its recording is run as a script on a fresh save, and both end in the same
// dump and the same saved milestone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "apps/school-escape/session_recording.h"
#include "engine/content/loader.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "tests/engine/annex/annex.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

namespace fs = std::filesystem;

class Recording : public ::testing::Test {
  protected:
    Recording() {
        annex::registerAnnex(types);
        content::Diagnostics diag;
        auto loaded = content::loadSceneFromText("annex.jsonc", annex::annexFiles(), diag);
        EXPECT_TRUE(loaded) << diag.text();
        if (loaded) def = *loaded;
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Recording() override { fs::remove_all(root); }

    // Plays `script` on a fresh save of its own; records it on `record` when given, from after
    // `before` (a save made ready first, which the recording then starts from).
    int play(const std::string& name, const std::string& script, std::ostream* record,
             const std::string& before = "") {
        SessionConfig config;
        config.saveDir = root / name;
        fs::create_directories(config.saveDir);
        Session session(def, types, config);
        content::Diagnostics diag;
        std::string notice;
        if (!session.start(diag, &notice)) {
            ADD_FAILURE() << diag.text();
            return kScriptBroken;
        }
        if (!before.empty() && runScript(before, name + "-before.txt",
                                         ScriptRun{session, out, err, false}) != kScriptPassed) {
            ADD_FAILURE() << err.str();
            return kScriptBroken;
        }
        std::optional<SessionRecording> recording;
        if (record) {
            recording.emplace(session.rt(), *record, 1, session.store().keys());
            session.rt().addListener(&*recording);
        }
        const int status = runScript(script, name + ".txt", ScriptRun{session, out, err, false});
        if (recording) recording->finish();
        return status;
    }

    const fs::path root = fs::temp_directory_path() /
                          ("se-recording-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    BehaviourTypes types;
    content::SceneDef def;
    std::ostringstream out, err;
};

TEST_F(Recording, ReplaysToTheSameStateAsThePlayedSession) {
    // Taps that miss, taps that run, a timed door and the background in between: the frames
    // between inputs matter, since the door opens half a second after its tap, and so do the
    // frames after the last input.
    std::ostringstream recorded;
    ASSERT_EQ(play("played",
                   R"(
wait 0.2
tap-at 5 5
tap key
frames 7
tap toStore
pause
wait 3
resume
language ja
tap door
wait 0.75
expect key annexDoorOpen
dump )" + (root / "played.json").string() +
                       "\n",
                   &recorded),
              kScriptPassed)
        << err.str();
    const std::string script = recorded.str();
    EXPECT_NE(script.find("pause\n"), std::string::npos) << script;
    EXPECT_NE(script.find("language ja\n"), std::string::npos) << script;
    EXPECT_NE(script.find("# key\n"), std::string::npos) << "a tap names what it hit\n" << script;

    const std::string replay =
        script + "expect key annexDoorOpen\ndump " + (root / "replayed.json").string() + "\n";
    ASSERT_EQ(play("replayed", replay, nullptr), kScriptPassed) << err.str() << "\n" << replay;
    EXPECT_EQ(test::readWholeFile(root / "played.json"),
              test::readWholeFile(root / "replayed.json"));
}

TEST_F(Recording, AFrameCountIsWrittenOnlyWhereTimePassed) {
    // Two taps in one frame replay in one frame: no "frames 0" between them.
    std::ostringstream recorded;
    ASSERT_EQ(play("quick", "tap key\ntap toStore\n", &recorded), kScriptPassed) << err.str();
    EXPECT_EQ(recorded.str().find("frames"), std::string::npos) << recorded.str();
}

TEST_F(Recording, AContinuedSessionReplaysFromTheSaveItStartedFrom) {
    // The door stays open from the save: the replay must start on that save to find it open.
    std::ostringstream recorded;
    ASSERT_EQ(play("continued", "wait 0.5\ntap-at 5 5\ndump " + (root / "c1.json").string() + "\n",
                   &recorded, "store annexDoorOpen\nrestart\nframes 3\n"),
              kScriptPassed)
        << err.str();
    const std::string script = recorded.str();
    EXPECT_NE(script.find("store annexDoorOpen\nrestart\n"), std::string::npos) << script;
    ASSERT_EQ(play("fresh", script + "dump " + (root / "c2.json").string() + "\n", nullptr),
              kScriptPassed)
        << err.str() << "\n"
        << script;
    const std::string played = test::readWholeFile(root / "c1.json"),
                      replayed = test::readWholeFile(root / "c2.json");
    // The replay's clock started again at its restart; what the school holds must agree.
    auto keysOf = [](const std::string& dump) {
        const auto at = dump.find("\"keys\"");
        return dump.substr(at, dump.find(']', at) - at);
    };
    EXPECT_EQ(keysOf(replayed), keysOf(played));
}

TEST_F(Recording, AClosedAdvertisementIsWrittenAsItsOwnLine) {
    // The ad's close control lies over the game: the runtime never sees the tap.
    std::ostringstream recorded;
    {
        content::Diagnostics diag;
        SessionConfig config;
        config.saveDir = root / "ad";
        fs::create_directories(config.saveDir);
        Session session(def, types, config);
        std::string notice;
        ASSERT_TRUE(session.start(diag, &notice));
        SessionRecording recording(session.rt(), recorded, 1);
        session.rt().frame(Runtime::kFrame);
        recording.onAdTap(true);
        recording.onAdTap(false);
    }
    EXPECT_NE(recorded.str().find("frames 1\nclose-ad\n# a tap on a banner"), std::string::npos)
        << recorded.str();
    // With no ad on screen the replay says so rather than tapping the game beneath.
    EXPECT_EQ(play("noad", "close-ad\n", nullptr), kScriptFailed);
    EXPECT_NE(err.str().find("no full-screen advertisement"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace se
