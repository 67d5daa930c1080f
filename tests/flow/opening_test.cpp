// A new game from the title: the opening chain, its dialogue taps and the hand-over to play.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/flow/wait_until.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Plays a new game from the title button to the start of play and checks timing, camera, sounds,
// materials and saved keys on the way. The new-game tap starts a timed chain that ends with the
// dialogue box; taps on that box then advance the counter k, and some of them start timed chains
// of their own. The order matters: the box takes taps only once it is up, so the later tests go
// through toTheDialogue first.
const std::string kOpeningScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "NewGame", "ui": {"kind": "button", "rect": [340, 900, 400, 160]}, "onTap": "Item.PushButtonOpning"},
  {"name": "BackChara", "shown": false, "ui": {"kind": "button", "rect": [0, 1500, 1080, 400]},
   "onTap": "Item.PushButtonKaiOne"},
  {"name": "WhiteOp", "shown": false}, {"name": "WhiteOpT", "shown": false}, {"name": "WhiteCh", "shown": false},
  {"name": "CanU", "shown": false}, {"name": "CanvOp", "shown": false}, {"name": "BannerAd", "shown": false},
  {"name": "SchoolL", "shown": false}, {"name": "DogFront", "shown": false}, {"name": "FrogFront", "shown": false},
  {"name": "DogBack", "shown": false}, {"name": "TTwo", "shown": false}, {"name": "TThree", "shown": false},
  {"name": "TFour", "shown": false}, {"name": "TFive", "shown": false}, {"name": "TSix", "shown": false},
  {"name": "Saisyo", "shown": false}
)");

// Compares axis by axis within a thousandth, since positions are floats and an exact match would
// be brittle.
void expectAt(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

class Opening : public ::testing::Test {
  protected:
    test::Fixture f{kOpeningScene};
    Item& item() { return f.behaviour<Item>(); }
    // Counts from the moment of the call, not from the start of the scene, so successive results
    // add up along a chain.
    double until(const std::string& name) {
        return test::secondsUntil(f, [&] { return f.shown(name); });
    }
    // The new-game button, then the wait for the dialogue box.
    void toTheDialogue() {
        f.tap("NewGame");
        ASSERT_GT(until("BackChara"), 0);
        // Discards the sound of the new-game button, so a test's own list starts with the first
        // dialogue tap.
        f.takeSounds();
    }
    std::string material(const std::string& name) {
        return f.rt().materialName(f.obj(name).material());
    }
};

TEST_F(Opening, ANewGameWritesTheStartAndBringsTheDialogueUpAfterFiveSeconds) {
    f.frames(1);
    f.tap("NewGame");
    EXPECT_TRUE(item().doesHaveStart.get());
    EXPECT_EQ(f.store().writes, std::vector<std::string>{"doesHaveStart"});
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"Item.se33"});
    EXPECT_TRUE(f.shown("WhiteOp"));
    // The door stands aside for the opening and is back at 0 when play begins.
    expectAt(f.obj("BijyuDoor").position(), {-1.86f, 0, 0});
    EXPECT_EQ(material("Manekin"), "_material");

    // The three waits in this test are measured one after another: 1.4 + 2.6 + 1 gives the five
    // seconds until the dialogue.
    EXPECT_NEAR(test::secondsUntil(f, [&] { return !f.shown("StartG"); }), 1.4, test::kHalfFrame);
    expectAt(f.cameraPosition(), {-2.44f, 3.74f, -18.48f});
    EXPECT_TRUE(f.shown("DogFront") && f.shown("FrogFront") && f.shown("SchoolL"));
    EXPECT_FALSE(f.shown("MLight"));
    EXPECT_NEAR(until("CanvOp"), 2.6, test::kHalfFrame);
    EXPECT_FALSE(f.shown("WhiteOp") || f.shown("CanS"));
    EXPECT_NEAR(until("BackChara"), 1, test::kHalfFrame);
    EXPECT_EQ(item().k.get(), 0);
    EXPECT_EQ(f.store().writes.size(), 1u) << "nothing of the opening is saved but its start";
}

TEST_F(Opening, TheFirstTwoTapsChangeOnlyTheSpeakerAndTheLine) {
    toTheDialogue();
    f.tap("BackChara");
    EXPECT_TRUE(f.shown("DogBack") && f.shown("TTwo"));
    EXPECT_FALSE(f.shown("FrogBack") || f.shown("TOne"));
    f.tap("BackChara");
    EXPECT_TRUE(f.shown("FrogBack") && f.shown("TThree"));
    EXPECT_FALSE(f.shown("DogBack") || f.shown("TTwo"));
    EXPECT_EQ(item().k.get(), 2);
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se21", "Item.se21"}));
    // With nothing pending, these two taps did all their work at once, unlike the third, which
    // starts the tour.
    EXPECT_TRUE(f.rt().pendingCalls().empty());
}

TEST_F(Opening, TheWalkThroughTakesFortyFiveSecondsFromTheThirdTap) {
    toTheDialogue();
    f.tap("BackChara");
    f.tap("BackChara");
    // Clears the two se21 of the taps above; the list at the end then holds one se21 for the third
    // tap and the tour's se23.
    f.takeSounds();
    f.tap("BackChara");
    EXPECT_EQ(item().k.get(), 3);
    EXPECT_FALSE(f.live("BackChara")) << "no tap reaches the dialogue while the camera tours";
    f.wait(2);
    EXPECT_TRUE(f.obj("FrogW").animatorEnabled() && f.obj("DogW").animatorEnabled());
    // Two seconds have already been waited, so 43 more make the 45 of the whole tour.
    EXPECT_NEAR(until("TFour"), 43, test::kHalfFrame);
    // Where the tour ends: before the front door, the walkers stopped, the face scribbled on.
    expectAt(f.cameraPosition(), {0, 1.56f, -14.8f});
    EXPECT_FALSE(f.obj("FrogW").animatorEnabled() || f.obj("DogW").animatorEnabled());
    EXPECT_EQ(material("Manekin"), "_rmaterial");
    EXPECT_FALSE(f.shown("DogFront") || f.shown("FrogFront") || f.shown("WhiteCh") ||
                 f.shown("WhiteOpT"));
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se21", "Item.se23"}));
}

TEST_F(Opening, PlayBeginsFourSecondsAfterTheLastTapAndKStaysFive) {
    toTheDialogue();
    // Three taps take k to 3 and start the tour; TFour marks its end, when the box can be tapped
    // again.
    for (int n = 0; n < 3; ++n) f.tap("BackChara");
    ASSERT_GT(until("TFour"), 0);
    f.takeSounds();

    f.tap("BackChara");
    EXPECT_NEAR(until("TFive"), 3, test::kHalfFrame);
    expectAt(f.cameraPosition(), {0, 0.88f, -6.97f});
    EXPECT_TRUE(f.shown("DogBack"));
    EXPECT_FALSE(f.shown("FrogBack"));
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se21", "Item.se22"}));

    f.tap("BackChara");
    EXPECT_TRUE(f.shown("FrogBack") && f.shown("TSix"));
    EXPECT_FALSE(f.shown("TFive") || f.shown("DogBack"));
    f.tap("BackChara");
    // This is the sixth tap, yet k is 5: the last step starts the hand-over without counting on.
    EXPECT_EQ(item().k.get(), 5);
    EXPECT_TRUE(f.shown("WhiteOpT"));
    EXPECT_NEAR(until("CanU"), 4, test::kHalfFrame);
    EXPECT_TRUE(f.shown("BannerAd"));
    EXPECT_FALSE(f.shown("WhiteOpT") || f.shown("CanvOp"));
    expectAt(f.cameraPosition(), {0, 2.98f, -11.25f});
    EXPECT_TRUE(sameRotation(f.cameraEuler(), {0, 180, 0}));
    expectAt(f.obj("BijyuDoor").position(), {0, 0, 0});

    // A tap the box can no longer receive still leaves the dialogue at its last step.
    f.call("Item.PushButtonKaiOne");
    // The direct call goes round the hidden box and repeats the last step; k must neither pass 5
    // nor cause another save.
    EXPECT_EQ(item().k.get(), 5);
    EXPECT_EQ(f.store().writes, std::vector<std::string>{"doesHaveStart"});
}

TEST_F(Opening, ADialogueStepBeyondTheTableDoesNothing) {
    f.frames(1);
    // Set by hand, because tapping stops at 5. The step must then leave k alone, play no sound and
    // schedule nothing.
    item().k = 6;
    f.call("Item.PushButtonKaiOne");
    EXPECT_EQ(item().k.get(), 6);
    EXPECT_TRUE(f.takeSounds().empty());
    EXPECT_TRUE(f.rt().pendingCalls().empty());
}

}  // namespace
}  // namespace se
