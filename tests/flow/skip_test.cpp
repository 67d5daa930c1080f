// Skipping a timed sequence ends the school where watching it would: the walkthrough is played to
// the tap that starts each sequence, then the sequence is either watched until no step is pending
// or skipped at a moment of it, and both runs must dump the same state (time, saved keys, every
// object, sound and log line in order, what is pending).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/content/loader.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "engine/settings/settings.h"
#include "game/behaviours.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

namespace fs = std::filesystem;

// The walkthrough up to and including the first line `tap` after the line `after`.
std::string walkthroughTo(const std::string& after, const std::string& tap) {
    std::ifstream in(SE_WALKTHROUGH);
    std::string line, out;
    bool past = false;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (!past) past = line == after;
        if (past && line == tap) return out;
    }
    ADD_FAILURE() << "the walkthrough has no \"" << tap << "\" after \"" << after << "\"";
    return out;
}

struct SkipCase {
    const char* sequence;
    const char* after;  // a line of the walkthrough before the tap that starts it
    const char* tap;
    std::vector<double> skipAt;  // seconds after that tap
};

// Every timed sequence: its first moment with the skip control, a moment inside, one near its end.
const SkipCase kCases[] = {
    {"the opening's walk", "expect live TThree", "tap BackChara", {1.0, 20.0, 44.5}},
    {"the crank's cut-scene",
     "say \"The crank turns: the statue bows into its pit and frees a niche in the wall.\"",
     "tap Handle",
     {1.0, 7.0, 9.4}},
    {"the stone hand", "tap TwoR", "tap HandCamB", {1.0, 8.5, 10.4}},
    {"the clay hand's answer", "tap HandDisUse", "tap HandJBox", {1.0, 9.0, 15.4}},
    {"the ending's first run", "tap LogHit", "tap SumoB", {1.0, 17.0, 33.5}},
    {"the ending's second run", "expect live BCThree", "tap BCBack", {1.0, 30.0, 51.0}},
};

class Skip : public ::testing::TestWithParam<SkipCase> {
  protected:
    Skip() {
        registerGameBehaviours(types);
        def = test::loadContentOrFail(SE_CONTENT_ROOT);
        std::string why;
        settings = readSettingsFile(SE_SETTINGS, &why);
        EXPECT_TRUE(settings) << why;
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Skip() override { fs::remove_all(root); }

    // Plays `script` on a fresh save of its own and dumps the state at its end.
    std::string play(const std::string& name, const std::string& script) {
        SessionConfig config;
        config.saveDir = root / name;
        fs::create_directories(config.saveDir);
        if (settings) {
            config.settings = settings->values;
            config.simulatedAds = settings->simulatedAds;
        }
        Session session(def, types, config);
        content::Diagnostics diag;
        std::string notice;
        if (!session.start(diag, &notice)) {
            ADD_FAILURE() << diag.text();
            return {};
        }
        const fs::path dump = root / (name + ".json");
        std::ostringstream out, err;
        const int status = runScript(script + "dump " + dump.string() + "\n", name + ".txt",
                                     ScriptRun{session, out, err, false});
        EXPECT_EQ(status, kScriptPassed) << name << ": " << err.str();
        return test::readWholeFile(dump);
    }

    const fs::path root = fs::temp_directory_path() / ("se-skip-" + std::to_string(::getpid()));
    BehaviourTypes types;
    content::SceneDef def;
    std::optional<Settings> settings;
};

TEST_P(Skip, EndsInTheStateWatchingItWouldReach) {
    const SkipCase& c = GetParam();
    const std::string start = walkthroughTo(c.after, c.tap);
    const std::string watched = play("watched", start + "settle\n");
    ASSERT_FALSE(watched.empty());
    for (double at : c.skipAt) {
        const std::string skipped = play("skipped-" + std::to_string(at),
                                         start + "wait " + std::to_string(at) + "\nskip\n");
        EXPECT_EQ(skipped, watched) << c.sequence << " skipped " << at << " s after its tap";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySequence, Skip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SkipCase>& i) {
                             return "Sequence" + std::to_string(i.index);
                         });

}  // namespace
}  // namespace se
