// The settings panel's export and import on the desktop: the progress goes to one fixed file in
// the save folder and comes back from it, replacing what the store held and taking the game back
// to its title; a missing, damaged, foreign or oversized file is refused with one line for the
// player and the progress stays as it was.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/script/progress_file_desk.h"
#include "engine/store/progress_transfer.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

const std::string kScene = test::sceneText(
    R"(
  {"name": "GameBM", "ui": {"kind": "panel", "rect": [90, 200, 900, 1200]}, "behaviours": [{"type": "SettingsPanel"}],
   "children": [
    {"name": "ProgressExport", "ui": {"kind": "button", "rect": [140, 840, 390, 110], "order": 41}, "onTap": "SettingsPanel.PushButtonExportProgress"},
    {"name": "ProgressImport", "ui": {"kind": "button", "rect": [550, 840, 390, 110], "order": 41}, "onTap": "SettingsPanel.PushButtonImportProgress"}
  ]}
)",
    R"("texts": {"ui.progressExported": {"en": "Exported.", "ja": "書き出しました。"},
                 "ui.progressNotExported": {"en": "Not exported.", "ja": "書き出せませんでした。"},
                 "ui.progressImported": {"en": "Imported.", "ja": "読み込みました。"},
                 "ui.progressRefused": {"en": "Refused.", "ja": "何も変わっていません。"}},)");

struct SceneLoads final : RuntimeListener {
    int count = 0;
    void onSceneLoaded() override { ++count; }
};

class ProgressFileDeskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("se-progress-desk-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        desk.emplace(f.rt(), f.store(), saveFolderProgressFiles(dir));
        f.rt().addListener(&*desk);
        f.rt().addListener(&loads);
        f.frames(1);
    }
    void TearDown() override {
        f.rt().removeListener(&*desk);
        f.rt().removeListener(&loads);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path file() const { return dir / kProgressFileName; }
    // The last line the game told the player.
    std::string told() const {
        std::string last;
        for (const std::string& l : f.logLines())
            if (l.rfind("told: ", 0) == 0) last = l.substr(6);
        return last;
    }

    test::Fixture f{kScene};
    std::filesystem::path dir;
    std::optional<ProgressFileDesk> desk;
    SceneLoads loads;
};

TEST_F(ProgressFileDeskTest, AnExportImportedAgainBringsBackTheSameProgressAndTheTitle) {
    f.store().write("doesHaveStart", true);
    f.store().write("doesHaveChoke", true);
    const auto exported = f.store().values;
    f.tap("ProgressExport");
    EXPECT_EQ(told(), "Exported.");
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(kProgressFileName) + ".new")));

    // Played on: a key erased, another added; the import makes the store hold the file's keys.
    f.store().erase("doesHaveChoke");
    f.store().write("doesHaveHammer", true);
    f.tap("ProgressImport");
    EXPECT_EQ(told(), "Imported.");
    EXPECT_EQ(f.store().values, exported);
    f.frames(1);
    EXPECT_EQ(loads.count, 1) << "the game goes back to its title, where Continue reads the file";
}

TEST_F(ProgressFileDeskTest, ABadFileIsRefusedAndTheProgressStaysAsItWas) {
    f.store().write("doesHaveStart", true);
    f.store().write("doesHaveChoke", true);
    const std::string good = exportProgress(f.store(), "School");
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* logged;
    };
    std::string flipped = good;
    flipped[flipped.find("doesHaveChoke")] = 'D';
    const Case cases[] = {
        {"no file in the save folder", "", "not imported"},
        {"a damaged file", flipped, "checksum"},
        {"another game's progress", exportProgress(f.store(), "Annex"), "not imported"},
        {"a file far too big to be progress", std::string(kMaxProgressFileBytes + 1, 'x'),
         "not imported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file());
        if (!c.text.empty()) std::ofstream(file(), std::ios::binary) << c.text;
        const auto before = f.store().values;
        const auto writes = f.store().writes.size();
        const auto erased = f.store().erased.size();
        f.tap("ProgressImport");
        f.frames(1);
        EXPECT_EQ(told(), "Refused.");
        EXPECT_EQ(f.store().values, before);
        EXPECT_EQ(f.store().writes.size(), writes);
        EXPECT_EQ(f.store().erased.size(), erased);
        EXPECT_EQ(loads.count, 0);
        bool logged = false;
        for (const std::string& l : f.logLines())
            logged = logged || (l.find("progress file: not imported") != std::string::npos &&
                                l.find(c.logged) != std::string::npos);
        EXPECT_TRUE(logged);
    }
}

TEST_F(ProgressFileDeskTest, AnExportThatCannotBeWrittenSaysSo) {
    std::filesystem::remove_all(dir);  // the save folder is gone
    f.tap("ProgressExport");
    EXPECT_EQ(told(), "Not exported.");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace se
