// Rock-paper-scissors at the stairs: the first encounter, the challenge, the clay hand's answer,
// and the trigger that reports a "Gu" contact.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// These tests tap the hand at the stairs and step through the chain of delayed calls that `Item`
// sets off, checking the elapsed time, the visible objects and the clips played at each stop. The
// `Hand` fixture builds a fresh scene for each of its tests, and `next` advances to one pending
// call at a time. The answer tests must play the first encounter beforehand, because the first tap
// starts the long sequence and later ones do not. The trigger test stands apart, with its own
// scene of colliders moved in and out of a volume.
const test::ClipMarks kJankenClips{{"HandBigA", "HandPaBA", "HandPaIA", "GuSA"}};

// Objects that the sequences bring out start hidden, so seeing them shown proves that a call did
// it. `PaAni` gets an animator with a looping clip that holds it at the origin, which gives the
// check on its animator something to look at.
std::string handScene() {
    std::string objects = R"({"name": "GameManager", "behaviours": [{"type": "Item"}]},
        {"name": "PaAni", "animator": {"clip": "Wave"}})";
    objects += test::objectsWith({"AnimCam", "KyoukiS", "JyankenOn", "JTBox", "BlackOn", "White",
                                  "HandJBox", "PaOn", "GuOn", "TwoF", "ThreadF"},
                                 R"("shown": false)");
    return test::sceneText(
        objects,
        kJankenClips.json(
            R"("Wave": {"loop": true, "tracks": [{"property": "position", "keys": [[0, 0, 0, 0]]}]})"));
}

class Hand : public ::testing::Test {
  protected:
    test::Fixture f{handScene()};
    Item& item() { return f.behaviour<Item>(); }
    // One frame passes before the first tap, so the tests start from a scene that is already
    // running.
    void SetUp() override { f.frames(1); }
    // Runs the next pending call and returns its time after `from`.
    double next(double from) {
        // Also fails the test when nothing is pending, so a missing call shows up at the step
        // where it was expected.
        EXPECT_TRUE(f.rt().runToNextCall());
        // Rounding to a millisecond removes the small error of adding up times, so callers can
        // compare exactly with values such as 9.1.
        return std::round((f.rt().time() - from) * 1000) / 1000;
    }
    // Plays the encounter through its last delayed call, so the calls a test sees afterwards
    // belong to its own taps.
    void playFirstEncounter() {
        f.call("Item.PushButtonHandCam");
        test::runAllCalls(f);
    }
};

TEST_F(Hand, TheFirstTapPlaysTheEncounterThroughTheSecondCamera) {
    const double tapped = f.rt().time();
    f.call("Item.PushButtonHandCam");
    EXPECT_TRUE(item().doesHaveHandCam.get());
    EXPECT_FALSE(f.shown("Cam"));
    EXPECT_TRUE(f.shown("AnimCam"));
    EXPECT_FALSE(f.shown("HandD"));
    EXPECT_TRUE(f.shown("KyoukiS"));
    // Times are counted from the tap, not from the previous step: 1.5, 8.0, 9.1 and 10.5 s are
    // gaps of 1.5, 6.5, 1.1 and 1.4 s.
    EXPECT_EQ(next(tapped), 1.5);
    EXPECT_EQ(kJankenClips.take(f, "Jyanken"), "HandBigA");
    EXPECT_EQ(next(tapped), 8.0);
    EXPECT_TRUE(f.shown("BlackOn"));
    // The cameras and the hand objects are switched back while `BlackOn` is still up; it appears
    // at 8.0 s and goes at 10.5 s.
    EXPECT_EQ(next(tapped), 9.1);
    EXPECT_FALSE(f.shown("Jyanken"));
    EXPECT_TRUE(f.shown("JyankenOn"));
    EXPECT_FALSE(f.shown("AnimCam"));
    EXPECT_TRUE(f.shown("Cam"));
    EXPECT_TRUE(f.shown("HandD"));
    EXPECT_TRUE(f.shown("JTBox"));
    EXPECT_EQ(next(tapped), 10.5);
    EXPECT_FALSE(f.shown("BlackOn"));
    EXPECT_TRUE(f.shown("HandJBox"));
    EXPECT_FALSE(f.shown("KyoukiS"));
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    EXPECT_TRUE(f.takeSounds().empty());
}

TEST_F(Hand, LaterTapsOnlyShowTheChallengeAndNeverReplayTheEncounter) {
    playFirstEncounter();
    f.call("Item.PushButtonJyankenOff");
    EXPECT_FALSE(f.shown("JyankenOn"));
    EXPECT_FALSE(f.shown("JTBox"));
    for (int tap = 0; tap < 2; ++tap) {
        f.call("Item.PushButtonHandCam");
        EXPECT_TRUE(f.shown("JyankenOn"));
        EXPECT_TRUE(f.shown("JTBox"));
        EXPECT_TRUE(f.shown("Cam"));
        // No pending call means the encounter has not been started again: the challenge appears at
        // once and the main camera stays.
        EXPECT_TRUE(f.rt().pendingCalls().empty());
        f.call("Item.PushButtonJyankenOff");
    }
}

TEST_F(Hand, TheAnswerNeedsTheClayHandSelected) {
    playFirstEncounter();
    // `doesHaveHandS` stays false here, so the answer must be refused without touching the
    // progress flag, the store, the delayed calls or the clay hand's icon.
    item().doesHaveNendS = true;  // another item selected
    f.call("Item.PushButtonPaOn");
    EXPECT_FALSE(item().doesHaveHandOn.get());
    EXPECT_TRUE(f.store().writes.empty());
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    EXPECT_TRUE(f.shown("HandI"));
}

TEST_F(Hand, TheClayHandWinsAndTheWayOnOpensAfterFifteenAndAHalfSeconds) {
    playFirstEncounter();
    item().doesHaveHandS = true;
    // Set to a value other than 0 so that the check after the tap proves the answer resets it.
    item().i = 1;
    const double tapped = f.rt().time();
    f.call("Item.PushButtonPaOn");
    EXPECT_TRUE(item().doesHaveHandOn.get());
    EXPECT_EQ(item().i.get(), 0);
    EXPECT_FALSE(item().doesHaveHandS.get());
    // The one write happens before any of the delayed calls runs, so the win is already stored
    // while the scene is still playing.
    EXPECT_EQ(f.store().writes, std::vector<std::string>{"doesHaveHandOn"}) << "saved at the tap";
    for (const char* gone : {"HandI", "HandS", "HandDis", "WhiteSOne", "StepD"})
        EXPECT_FALSE(f.shown(gone)) << gone;
    EXPECT_TRUE(f.shown("White"));
    EXPECT_TRUE(f.shown("BlackOn"));

    // Each stop below is one delayed call, at 1.1, 2.5, 7.5, 9.5, 12.0, 14.5 and 15.5 s after the
    // tap. `BlackOn` hides the camera move at 1.1 s, and `White` stays up until the last call
    // opens the way on.
    EXPECT_EQ(next(tapped), 1.1);  // JBOn
    test::expectPose(f, {{0.09f, 18.87f, -36.83f}, {25.2f, -31.7f, 0}});
    EXPECT_FALSE(f.shown("JyankenOn"));
    EXPECT_TRUE(f.shown("PaOn"));
    EXPECT_TRUE(f.shown("GuOn"));
    EXPECT_EQ(next(tapped), 2.5);  // JBOff
    EXPECT_FALSE(f.shown("BlackOn"));
    EXPECT_EQ(kJankenClips.take(f, "PaOn"), "HandPaBA");
    EXPECT_EQ(next(tapped), 7.5);  // BigP
    EXPECT_TRUE(f.obj("PaAni").animatorEnabled());
    EXPECT_EQ(next(tapped), 9.5);  // PaIdo
    EXPECT_EQ(kJankenClips.take(f, "PaOn"), "HandPaIA");
    EXPECT_EQ(next(tapped), 12.0);  // PaT
    EXPECT_EQ(kJankenClips.take(f, "GuOn"), "GuSA");
    EXPECT_EQ(next(tapped), 14.5);  // JyanE
    EXPECT_FALSE(f.shown("PaOn"));
    EXPECT_FALSE(f.shown("GuOn"));
    EXPECT_TRUE(f.shown("White"));
    EXPECT_EQ(next(tapped), 15.5);  // Kati
    test::expectPose(f, {{-3.95f, 14.96f, -38.37f}, {0, 0, 0}});
    EXPECT_TRUE(f.shown("TwoF"));
    EXPECT_FALSE(f.shown("HandJBox"));
    EXPECT_FALSE(f.shown("White"));
    EXPECT_TRUE(f.shown("StepD"));
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    // Compares the complete list of sounds since the tap, so an extra sound fails as well as a
    // missing or late one.
    EXPECT_EQ(test::soundsSince(f, tapped),
              (std::vector<test::TimedSound>{{"Item.se15", 7.5}, {"Item.se18", 12.0}}));

    f.call("Item.PushButtonHandCam");  // after the win the hand does nothing
    EXPECT_FALSE(f.shown("JyankenOn"));
    EXPECT_TRUE(f.rt().pendingCalls().empty());
}

TEST_F(Hand, TheThreadButtonsShowAndHideTheThread) {
    // `ThreadF` starts hidden in the scene, so the first check cannot pass unless the operation
    // shows it.
    f.call("Item.PushButtonThreadOn");
    EXPECT_TRUE(f.shown("ThreadF"));
    f.call("Item.PushButtonThreadF");
    EXPECT_FALSE(f.shown("ThreadF"));
}

TEST(HandTrigger, ReportsContactsWithObjectsTaggedGuAndIgnoresOthers) {
    // Both colliders start at z = 30, clear of the trigger volume at z = 10, so no contact exists
    // until the test moves one of them.
    test::Fixture f{test::sceneText(R"({"name": "GameManager", "behaviours": [{"type": "Item"}]},
        {"name": "Volume", "position": [0, 0, 10], "collider": {"trigger": true}, "behaviours": [{"type": "JankenTrigger"}]},
        {"name": "Rock", "position": [0, 0, 30], "tag": "Gu", "collider": true},
        {"name": "Paper", "position": [0, 0, 30], "tag": "Pa", "collider": true})")};
    f.frames(1);
    auto& item = f.behaviour<Item>();
    f.obj("Paper").setPosition({0, 0, 10});
    // Contacts are noticed as frames run, so each move needs a frame before its result can be
    // read.
    f.frames(1);
    EXPECT_FALSE(item.doesHaveGu.get());
    EXPECT_TRUE(test::infoLines(f).empty());
    f.obj("Rock").setPosition({0, 0, 10});
    f.frames(1);
    EXPECT_TRUE(item.doesHaveGu.get());
    f.frames(5);  // a contact in progress is reported once
    EXPECT_EQ(test::infoLines(f), std::vector<std::string>{"true"});
    f.obj("Rock").setPosition({0, 0, 30});
    f.frames(1);
    EXPECT_FALSE(item.doesHaveGu.get());
    // The log keeps its earlier lines, so entering and leaving together leave "true" and then
    // "false".
    EXPECT_EQ(test::infoLines(f), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(test::warningLines(f).empty());
}

}  // namespace
}  // namespace se
