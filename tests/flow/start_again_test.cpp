// The title screen over an earlier game: the start-again dialog and the continue button.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/flow/wait_until.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

const std::string kStartAgainScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "Saisyo", "shown": false}, {"name": "WhiteOp", "shown": false}
)");

// The keys of an earlier game that got as far as the hammer.
const char* kEarlierGame[] = {"doesHaveStart",  "doesHaveChoke",   "doesHaveRed",
                              "doesHaveHandle", "doesHaveHandleT", "doesHaveHead",
                              "doesHaveHammer", "doesHaveHouOn"};

class StartAgain : public ::testing::Test {
  protected:
    StartAgain() {
        for (const char* key : kEarlierGame) f.store().values[key] = true;
        f.frames(1);
    }
    test::Fixture f{kStartAgainScene};
    Item& item() { return f.behaviour<Item>(); }
    bool openingRuns() {
        return test::secondsUntil(
                   f, [&] { return !f.shown("StartG"); }, 2) > 0;
    }
};

TEST_F(StartAgain, TheNewGameButtonOnlyAsksWhenAGameWasStarted) {
    f.call("Item.PushButtonOpning");
    EXPECT_TRUE(item().doesHaveStart.get()) << "the button reads the stored start itself";
    EXPECT_TRUE(f.shown("Saisyo"));
    EXPECT_FALSE(f.shown("WhiteOp"));
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"Item.se33"});
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    EXPECT_TRUE(f.store().writes.empty());
}

TEST_F(StartAgain, ClosingTheDialogLeavesTheTitleAsItWas) {
    f.call("Item.PushButtonOpning");
    f.takeSounds();
    f.call("Item.PushButtonSaisyoF");
    EXPECT_FALSE(f.shown("Saisyo"));
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"Item.se3"});
    EXPECT_FALSE(openingRuns());
    EXPECT_TRUE(f.shown("StartG"));
    EXPECT_TRUE(f.store().writes.empty() && f.store().erased.empty());
}

TEST_F(StartAgain, ConfirmingErasesTheMilestonesAndPlaysTheOpeningWritingNothing) {
    f.call("Item.PushButtonOpning");
    f.call("Item.PushButtonSaisyo");
    EXPECT_EQ(f.store().erased.size(), 40u);
    EXPECT_TRUE(f.store().exists("doesHaveStart"));
    EXPECT_TRUE(f.store().exists("doesHaveHouOn"));
    EXPECT_FALSE(f.store().exists("doesHaveHammer"));
    EXPECT_TRUE(f.shown("WhiteOp"));
    EXPECT_TRUE(openingRuns());
    EXPECT_TRUE(f.store().writes.empty());
}

TEST_F(StartAgain, TheDialogsOpeningAloneWritesNothingAndLeavesTheFlag) {
    item().doesHaveStart = false;
    f.call("Item.PushButtonOpningS");
    EXPECT_FALSE(item().doesHaveStart.get());
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"Item.se33"});
    EXPECT_TRUE(openingRuns());
    EXPECT_TRUE(f.store().writes.empty() && f.store().erased.empty());
}

}  // namespace
}  // namespace se
