// The resume stages as data: how far each stage's full list reaches back.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].number, static_cast<int>(n + 1));
        EXPECT_LT(rows[n].base, rows[n].number) << rows[n].op;
    }
}

// The walkthrough marks the tap that reaches each stage's milestone ("# milestone 7
// ItemLoadBuhinOn"); the resume scripts are generated from those marks, so every stage is marked
// once, by its own number and operation.
TEST(ResumeStages, EveryStageIsMarkedOnceInTheWalkthroughByItsNumberAndOperation) {
    std::ifstream walkthrough(SE_WALKTHROUGH);
    ASSERT_TRUE(walkthrough) << SE_WALKTHROUGH;
    std::map<int, std::vector<std::string>> marks;
    const std::string marker = "# milestone ";
    for (std::string line; std::getline(walkthrough, line);) {
        if (line.rfind(marker, 0) != 0) continue;
        std::istringstream in(line.substr(marker.size()));
        int number = 0;
        std::string op;
        if (in >> number >> op) marks[number].push_back(op);
    }
    const auto& rows = resumeStages();
    EXPECT_EQ(marks.size(), rows.size());
    for (const StageRow& row : rows)
        EXPECT_EQ(marks[row.number], std::vector<std::string>{std::string(row.op)})
            << "stage " << row.number;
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
