// The first item chain: the chalk box, the crank and the statue, the staff-room door, the hammer,
// the frame glass, the dial padlock and the clay hand.

#include <gtest/gtest.h>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;
using namespace test::milestone_setup;

// Plays the steps of the first item chain, each test in a scene of its own, so that none relies on
// the result of another. Helpers such as holding, handleSeated and hammerSelected bring the scene
// to the state a step needs; then a button is called and the objects, hit boxes, clips, sounds and
// flags are compared. What should appear or switch on is put the other way first, so that a change
// that never happens fails the test. Several delays are checked from both sides, with one wait
// ending just short of the step and a second one reaching it.
TEST(ChainOne, TheChalkBoxOpensAndItsHitBoxGoesAfterTheLid) {
    ItemScene s;
    s.hide({"ChokeB"});
    s.sounds();
    s.call("PushButtonChokeBox");
    EXPECT_TRUE(s.shown("ChokeB"));
    EXPECT_EQ(s.clipOn("ChokeBox"), "ChokeA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se4"});
    s.f.wait(0.75);
    EXPECT_TRUE(s.f.obj("ChokeBox").colliderEnabled());
    // 0.75 + 0.05 = 0.8 s after the press, the hit box goes; until then it outlasts the start of
    // the lid's clip.
    s.f.wait(0.05);
    EXPECT_FALSE(s.f.obj("ChokeBox").colliderEnabled());
}

TEST(ChainOne, TheCrankTurnsOnlyOnceTheHandleHasSettled) {
    ItemScene s;
    holding("Handle")(s);
    s.hide({"HandleSet", "BuhinL", "White"});
    s.call("PushButtonHandleOn");
    EXPECT_TRUE(s.shown("HandleSet"));
    for (const char* o : {"HandleI", "HandleS", "WhiteSTwo", "HandleDis"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_FALSE(s.item().doesHaveHandleS);

    // At 0.4 s the handle has not settled, so the press must be ignored completely: no clip, no
    // part, no sound.
    s.f.wait(0.4);
    s.sounds();
    s.call("PushButtonHandleR");
    EXPECT_FALSE(s.shown("BuhinL"));
    EXPECT_EQ(s.clipOn("HandleR"), "");
    EXPECT_TRUE(s.sounds().empty());

    // 0.5 s after the handle was set, the same press works.
    s.f.wait(0.1);
    s.call("PushButtonHandleR");
    EXPECT_EQ(s.clipOn("HandleR"), "HandleRA");
    EXPECT_TRUE(s.shown("BuhinL"));
    EXPECT_TRUE(s.shown("White"));
    EXPECT_FALSE(s.shown("StoneDown"));
    EXPECT_FALSE(s.f.obj("Handle").colliderEnabled());
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se28"});
}

TEST(ChainOne, TheStatueSinksBehindTheWhiteOut) {
    ItemScene s;
    handleSeated(s);
    // Switched off by hand, so that finding it on at the end proves the chain did it.
    s.f.obj("HandleB").disableCollider();
    s.call("PushButtonHandleR");
    // Drops the sound of the crank itself, leaving only the statue's for the check below.
    s.sounds();
    s.f.wait(6.45);
    EXPECT_FALSE(s.cameraAt({2.88f, -0.45f, -8.75f}, {0, 0, 0}));
    // The camera cuts at 6.5 s, and the statue's clip and sound belong to that same moment.
    s.f.wait(0.05);
    EXPECT_TRUE(s.cameraAt({2.88f, -0.45f, -8.75f}, {0, 0, 0}));
    EXPECT_EQ(s.clipOn("StoneD"), "StoneDA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se29"});
    s.f.wait(2.95);
    EXPECT_FALSE(s.f.obj("HandleB").colliderEnabled());
    // 6.5 + 3 = 9.5 s after the crank was turned, the hit box returns and the white-out has ended.
    s.f.wait(0.05);
    EXPECT_TRUE(s.f.obj("HandleB").colliderEnabled());
    EXPECT_FALSE(s.shown("White"));
}

TEST(ChainOne, TheStaffRoomDoorOpensOnlyOnceThePartHasSettled) {
    ItemScene s;
    holding("Buhin")(s);
    s.hide({"BuhinOn", "Number", "White", "LeftDoorOpB", "LeftDC", "Right", "Left"});
    s.sounds();
    s.call("PushButtonBuhinOn");
    EXPECT_TRUE(s.shown("BuhinOn"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se16"});

    // The door follows the same rule as the crank: a press at 0.4 s does nothing, one at 0.5 s
    // opens it.
    s.f.wait(0.4);
    s.call("PushButtonLeftDoorOp");
    EXPECT_EQ(s.clipOn("LockL"), "");
    EXPECT_TRUE(s.shown("LeftDoorB"));

    s.f.wait(0.1);
    s.call("PushButtonLeftDoorOp");
    EXPECT_EQ(s.clipOn("LockL"), "LockLA");
    EXPECT_TRUE(s.shown("White"));
    EXPECT_FALSE(s.shown("LeftDoorB"));
    EXPECT_FALSE(s.shown("LeftDoorD"));
    // The dial padlock inside becomes the working one.
    EXPECT_TRUE(s.shown("Number"));
    EXPECT_FALSE(s.shown("NumberF"));

    s.f.wait(1.5);
    EXPECT_TRUE(s.cameraAt({1.03f, 2.98f, -27.98f}, {0, 63.32f, 0}));
    for (const char* o : {"LeftDoorOpB", "Right", "Left", "LeftDC"}) EXPECT_TRUE(s.shown(o)) << o;
    EXPECT_FALSE(s.shown("White"));
    EXPECT_EQ(s.clipOn("LeftDoor"), "SyoDoorA");
    // The sounds were last read before the refused press, so this list also shows that the refusal
    // was silent.
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se17"});
}

TEST(ChainOne, EitherHalfOfTheHammerMakesTheSameHammer) {
    for (const char* selected : {"Head", "HandleT"}) {
        SCOPED_TRACE(selected);
        ItemScene s;
        const std::string other = std::string(selected) == "Head" ? "HandleT" : "Head";
        // The other half is only in the inventory; the selected one names the button, so the
        // passes call PushButtonHeadOn and PushButtonHandleTOn.
        s.get(other);
        holding(selected)(s);
        s.hide({"HammerI", "HammerDis"});
        s.sounds();
        s.call(std::string("PushButton") + selected + "On");
        EXPECT_TRUE(s.shown("HammerI"));
        EXPECT_TRUE(s.shown("HammerDis"));
        EXPECT_TRUE(s.item().doesHaveHammer);
        for (const char* o : {"WhiteSOne", "WhiteSThree", "HeadI", "HeadS", "HeadDis", "HandleTI",
                              "HandleTS", "HandleTDis"})
            EXPECT_FALSE(s.shown(o)) << o;
        EXPECT_FALSE(s.item().doesHaveHeadS);
        EXPECT_FALSE(s.item().doesHaveHandleTS);
        EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
        // Both halves keep their saved keys after they become the hammer, and the list is the same
        // whichever half was got first.
        EXPECT_EQ(s.f.store().keys(),
                  (std::vector<std::string>{"doesHaveHammer", "doesHaveHandleT", "doesHaveHead"}));
    }
}

TEST(ChainOne, TheHammerBreaksTheGlassAndFreesTheMould) {
    ItemScene s;
    hammerSelected(s);
    s.hide({"Hahen"});
    // Both hit boxes start off, so the checks below see the broken glass switch them on.
    s.f.obj("HandGata").disableCollider();
    s.f.obj("HandN").disableCollider();
    // Shown on purpose, so that the later check can tell a close-up left alone from one that was
    // hidden.
    s.f.obj("HammerDis").show();
    s.sounds();
    s.call("PushButtonHammerOn");
    EXPECT_TRUE(s.item().doesHaveHammerOn);
    EXPECT_FALSE(s.item().doesHaveHammerS);
    EXPECT_TRUE(s.f.obj("HandGata").colliderEnabled());
    EXPECT_TRUE(s.f.obj("HandN").colliderEnabled());
    for (const char* o : {"HammerI", "HammerS", "WhiteSOne", "GakuG"})
        EXPECT_FALSE(s.shown(o)) << o;
    // Only the bar lets go of the hammer; its close-up stays as it was.
    EXPECT_TRUE(s.shown("HammerDis"));
    EXPECT_TRUE(s.shown("Hahen"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se6"});
    s.f.wait(2.45);
    EXPECT_TRUE(s.shown("Hahen"));
    // The shards stay for 2.45 + 0.05 = 2.5 s.
    s.f.wait(0.05);
    EXPECT_FALSE(s.shown("Hahen"));
}

TEST(ChainOne, TheDialPadlockMakesTheCanLockLive) {
    ItemScene s;
    s.hide({"KanQ"});
    s.sounds();
    s.call("NankinOn");
    EXPECT_TRUE(s.shown("KanQ"));
    EXPECT_FALSE(s.shown("KanQF"));
    EXPECT_TRUE(s.item().doesHaveNankin);
    EXPECT_TRUE(s.sounds().empty());
}

TEST(ChainOne, TheClayHandComesOutTwoAndAHalfSecondsAfterTheClay) {
    ItemScene s;
    holding("Nend")(s);
    s.hide({"ClayOn", "BlackOn", "HandI", "HandDis"});
    s.sounds();
    s.call("PushButtonNendOn");
    // The clay counts as used at once, while doesHaveHand stays false until the hand comes out;
    // between the two the player has neither item.
    EXPECT_TRUE(s.item().doesHaveNendOn);
    EXPECT_FALSE(s.item().doesHaveNendS);
    for (const char* o : {"NendI", "NendS", "WhiteSFour", "NendDis"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("ClayOn"));
    EXPECT_TRUE(s.shown("BlackOn"));

    s.f.wait(2.45);
    EXPECT_FALSE(s.shown("HandI"));
    EXPECT_FALSE(s.item().doesHaveHand);
    EXPECT_TRUE(s.sounds().empty());
    // At 2.5 s everything changes together: the hand, its flag and its sound arrive, and the clay
    // and the blackout go.
    s.f.wait(0.05);
    EXPECT_TRUE(s.shown("HandI"));
    EXPECT_TRUE(s.shown("HandDis"));
    EXPECT_FALSE(s.shown("ClayOn"));
    EXPECT_FALSE(s.shown("BlackOn"));
    EXPECT_TRUE(s.item().doesHaveHand);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
}

TEST(ChainOne, TheDocumentCaseOpensOnce) {
    ItemScene s;
    s.call("PushButtonKanaOp");
    EXPECT_EQ(s.clipOn("CaseOp"), "CaseA");
    // Here the hit box goes within the press itself, unlike the chalk box, which keeps its own
    // until 0.8 s.
    EXPECT_FALSE(s.f.obj("CaseOp").colliderEnabled());
}

}  // namespace
}  // namespace se
