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

namespace se {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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

    // Plays `script` on a fresh save of its own; records it on `record` when given.
    int play(const std::string& name, const std::string& script, std::ostream* record) {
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
        std::optional<SessionRecording> recording;
        if (record) {
            recording.emplace(session.rt(), *record, 1);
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
    EXPECT_EQ(slurp(root / "played.json"), slurp(root / "replayed.json"));
}

TEST_F(Recording, AFrameCountIsWrittenOnlyWhereTimePassed) {
    // Two taps in one frame replay in one frame: no "frames 0" between them.
    std::ostringstream recorded;
    ASSERT_EQ(play("quick", "tap key\ntap toStore\n", &recorded), kScriptPassed) << err.str();
    EXPECT_EQ(recorded.str().find("frames"), std::string::npos) << recorded.str();
}

}  // namespace
}  // namespace se
