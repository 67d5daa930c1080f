// The resume stages as data: how far each stage's full list reaches back.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/progress/resume_stages.h"

namespace se {
namespace {

std::vector<Change> entriesFor(const std::vector<Change>& list, std::string_view object) {
    std::vector<Change> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [&](const Change& c) { return c.object && c.object == object; });
    return out;
}

TEST(ResumeStages, TheChiselsStageReachesBack153Entries) {
    EXPECT_EQ(fullList(40).size(), 153u);
}

TEST(ResumeStages, EachStageBuildsOnAnEarlierOneAndRunsInTableOrder) {
    const auto& rows = resumeStages();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStageCount));
    for (int n = 1; n <= kStageCount; ++n) {
        const StageRow& row = rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(row.number, n);
        EXPECT_LT(row.base, n) << row.op;
    }
}

TEST(ResumeStages, AnswerToTheNamesTheContinueButtonAndScriptsUse) {
    const char* names[] = {
        "ItemLoadChoke",   "ItemLoadRed",       "ItemLoadHandle",     "ItemLoadHandleOn",
        "ItemLoadHandleT", "ItemLoadBuhin",     "ItemLoadBuhinOn",    "ItemLoadHead",
        "ItemLoadHammer",  "ItemLoadHammerOn",  "ItemLoadNankin",     "ItemLoadNend",
        "ItemLoadNendOn",  "ItemLoadHandOn",    "ItemLoadSouti",      "ItemLoadSoutiB",
        "ItemLoadKenban",  "ItemLoadEn",        "ItemLoadKey",        "ItemLoadKeyOn",
        "ItemLoadHou",     "ItemLoadHasami",    "ItemLoadHasaHimoOn", "ItemLoadHimo",
        "ItemLoadSoul",    "ItemLoadHasaHuku",  "ItemLoadJya",        "ItemLoadJyaOn",
        "ItemLoadHouH",    "ItemLoadGakuhu",    "ItemLoadBuhinB",     "ItemLoadBuhinBOn",
        "ItemLoadZoukin",  "ItemLoadWZoukin",   "ItemLoadSoutiR",     "ItemLoadHagasi",
        "ItemLoadMegane",  "ItemLoadWZoukinOn", "ItemLoadNomi",       "ItemLoadNomiOn"};
    const auto& rows = resumeStages();
    ASSERT_EQ(std::size(names), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_EQ(rows[n].op, names[n]) << "stage " << n + 1;
}

TEST(ResumeStages, AnOwnEntryReplacesTheBasesEntryForTheSameObject) {
    struct Case {
        int stage;
        const char* object;
        bool shown;
    };
    // The red pen's stage hides the chalk icon the chalk's stage shows; the chisel's stage hides
    // the chisel icon its pick-up shows; the stage of the clay hand shows the padlock the door's
    // stage already showed, once.
    for (const Case& c :
         {Case{2, "ChokeI", false}, Case{40, "NomiI", false}, Case{13, "Number", true}}) {
        const auto entries = entriesFor(fullList(c.stage), c.object);
        ASSERT_EQ(entries.size(), 1u) << c.object << " in stage " << c.stage;
        EXPECT_EQ(entries[0].verb, Verb::Shown);
        EXPECT_EQ(entries[0].on, c.shown) << c.object << " in stage " << c.stage;
    }
    // A stage without a base has only its own row.
    EXPECT_EQ(fullList(3).size(), 6u);
}

TEST(ResumeStages, TheFaceIsCleanFromTheWipingOn) {
    EXPECT_EQ(faceOf(37), "_rmaterial");
    for (int stage : {38, 39, 40}) EXPECT_EQ(faceOf(stage), "_material") << stage;
}

}  // namespace
}  // namespace se
