// The "saved" mark comes from the store's acknowledgement of a milestone, not from the tap that
// reached it: the annex's one milestone, kept by the desktop's store, shows the mark once; a
// start again over the same save writes nothing and shows none.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "engine/content/loader.h"
#include "engine/script/saved_mark.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "tests/engine/annex/annex.h"

namespace se {
namespace {

namespace fs = std::filesystem;

TEST(SavedMark, ShowsForAMomentAfterEachAcknowledgementOnly) {
    SavedMark mark;
    EXPECT_FALSE(mark.showing(0));
    mark.acknowledged();
    EXPECT_TRUE(mark.showing(10));
    EXPECT_TRUE(mark.showing(10 + SavedMark::kShown - 0.1));
    EXPECT_FALSE(mark.showing(10 + SavedMark::kShown));
    mark.acknowledged();
    EXPECT_TRUE(mark.showing(20)) << "a second milestone shows it again";
    EXPECT_TRUE(mark.takeNew());
    EXPECT_FALSE(mark.takeNew()) << "told once";
}

TEST(SavedMark, TheSessionTellsEachMilestoneTheStoreHasKept) {
    BehaviourTypes types;
    annex::registerAnnex(types);
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("annex.jsonc", annex::annexFiles(), diag);
    ASSERT_TRUE(def) << diag.text();
    const fs::path dir = fs::temp_directory_path() / ("se-saved-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SessionConfig config;
    config.saveDir = dir;
    {
        Session session(*def, types, config);
        std::string notice;
        ASSERT_TRUE(session.start(diag, &notice)) << diag.text();
        std::vector<std::string> saved;
        session.setOnSaved([&saved](std::string_view key) { saved.emplace_back(key); });
        std::ostringstream out, err;
        const char* play =
            "tap key\ntap toStore\nexpect no-key annexDoorOpen\ntap door\nwait 0.75\n"
            "expect key annexDoorOpen\nrestart\nwait 1\n";
        EXPECT_EQ(runScript(play, "annex.txt", ScriptRun{session, out, err, false}), kScriptPassed)
            << err.str();
        EXPECT_EQ(saved, std::vector<std::string>{"annexDoorOpen"});
        session.close();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace se
