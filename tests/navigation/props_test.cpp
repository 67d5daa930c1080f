// The props that keep state in their views, and the resets that entering a view applies to them.

#include <gtest/gtest.h>

#include "game/navigation/props.h"
#include "game/navigation/viewpoint_table.h"
#include "tests/navigation/nav_scene.h"

namespace se::test {
namespace {

// The name is both the scene object to look up and the text that expectBottles compares with the
// lifted bottle.
struct BottlePose {
    const char* name;
    CameraPose rest;
};
// The bottles differ only in x. Soda has to stay first, because the broken-counter test takes
// kRest[0] as its rest pose.
const BottlePose kRest[] = {
    {"Soda", {{-4.24f, 1.752f, -46.737f}, {-90, 0, 0}}},
    {"Cola", {{-4.73f, 1.752f, -46.737f}, {-90, 0, 0}}},
    {"Milk", {{-5.229f, 1.752f, -46.737f}, {-90, 0, 0}}},
};
// All three bottles share this one pose, so two lifted at once would stand in the same place.
const CameraPose kLifted{{-4.744f, 3.259f, -44.279f}, {-35.6f, 0, 0}};

// Checks poses and counters together, so a bottle that moved without its counter, or the other way
// round, fails.
class Bottles : public NavTest {
  protected:
    // `lifted` is the one bottle expected on the lifted pose, or nullptr for all at rest.
    void expectBottles(const char* lifted) {
        for (const BottlePose& b : kRest)
            expectPose(f.obj(b.name),
                       lifted && std::string_view(lifted) == b.name ? kLifted : b.rest, b.name);
        // A string_view must not be built from a null pointer, hence the fallback. Each comparison
        // below gives 1 for the lifted bottle's counter and 0 for the others.
        const std::string_view l = lifted ? lifted : "";
        EXPECT_EQ(mv().so.get(), l == "Soda");
        EXPECT_EQ(mv().co.get(), l == "Cola");
        EXPECT_EQ(mv().mi.get(), l == "Milk");
    }
};

// In the third case Soda goes up, then pressing Cola puts Soda back and lifts Cola, leaving so at
// 0 and co at 1. The fourth case presses Cola once more, which returns it and leaves all three
// counters at 0.
TEST_F(Bottles, OneBottleIsLiftedAtATimeAndPressingItAgainPutsItBack) {
    struct Case {
        std::vector<const char*> presses;
        const char* lifted;
    };
    const Case cases[] = {
        {{"PushButtonSoda"}, "Soda"},
        {{"PushButtonMilk"}, "Milk"},
        {{"PushButtonSoda", "PushButtonCola"}, "Cola"},
        {{"PushButtonSoda", "PushButtonCola", "PushButtonCola"}, nullptr},
        {{"PushButtonMilk", "PushButtonMilk", "PushButtonSoda"}, "Soda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.presses));
        // The cases share one scene. Entering the wooden case rests every bottle, so whatever the
        // previous case lifted is down again before the next presses.
        call("PushButtonWoodCas");
        call("PushButtonCas");
        f.takeSounds();
        for (const char* p : c.presses) call(p);
        expectBottles(c.lifted);
        EXPECT_TRUE(f.takeSounds().empty()) << "the bottles make no sound";
    }
}

TEST_F(Bottles, ABrokenCounterLeavesTheBottlesWhereTheyAre) {
    call("PushButtonWoodCas");
    // A counter is normally 0 or 1. With 5 the press must neither lift nor lower the bottle, nor
    // repair the counter.
    mv().so = 5;
    call("PushButtonSoda");
    expectPose(f.obj("Soda"), kRest[0].rest, "Soda");
    EXPECT_EQ(mv().so.get(), 5);
}

// Leaving the wooden case and entering it again stands every bottle at rest and makes the bottles,
// the wood and the sumo figure untappable until their own close-ups switch them on.
TEST_F(Bottles, EnteringTheWoodenCaseAgainRestsEveryBottleAndDisablesTheHitBoxes) {
    call("PushButtonWoodCas");
    // The close-up switches the bottles' hit boxes on, so finding them off later shows that
    // entering the case again did it.
    call("PushButtonCas");
    for (const char* b : {"Soda", "Cola", "Milk"}) EXPECT_TRUE(f.obj(b).colliderEnabled()) << b;
    // Lifts a bottle so that the re-entry has a pose and a counter to put back.
    call("PushButtonMilk");
    call("PushButtonWoodCas");  // back by FWCas
    expectBottles(nullptr);
    for (const char* b : {"Soda", "Cola", "Milk", "WoodB", "SumoB"})
        EXPECT_FALSE(f.obj(b).colliderEnabled()) << b;

    call("PushButtonFWood");
    EXPECT_TRUE(f.obj("WoodB").colliderEnabled());
    EXPECT_TRUE(f.obj("SumoB").colliderEnabled());
    EXPECT_FALSE(f.obj("Soda").colliderEnabled()) << "the wood's view leaves the bottles off";
}

class Painting : public NavTest {};

TEST_F(Painting, EachPressStepsThePaintingAndSoundsSe2) {
    struct Step {
        int kai;
        bool nakaY, koyuY;
    };
    // The counter runs 0, 1, 2 and back to 0. The first press hides NakaY, the second hides KoyuY
    // too, and the third shows both again; the fourth row repeats the first to prove that the
    // cycle wraps.
    const Step steps[] = {{1, false, true}, {2, false, false}, {0, true, true}, {1, false, true}};
    call("PushButtonBijyutuIn");
    // Drops any sound made by entering the room, so each press is compared with its own sound
    // alone.
    f.takeSounds();
    for (const Step& s : steps) {
        call("PushButtonKaigaChan");
        EXPECT_EQ(mv().kai.get(), s.kai);
        EXPECT_EQ(f.shown("NakaY"), s.nakaY) << "kai " << s.kai;
        EXPECT_EQ(f.shown("KoyuY"), s.koyuY) << "kai " << s.kai;
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"move.se2"});
    }
}

TEST_F(Painting, AnUnknownStepDoesNothingAndStaysSilent) {
    // One past the last step, 2: the press must not wrap it to 0 or touch the pictures.
    mv().kai = 3;
    f.takeSounds();
    call("PushButtonKaigaChan");
    EXPECT_EQ(mv().kai.get(), 3);
    EXPECT_TRUE(f.shown("NakaY"));
    EXPECT_TRUE(f.takeSounds().empty());
}

TEST_F(Painting, EnteringTheArtRoomResetsItInTheMiddleOfItsCycle) {
    call("PushButtonBijyutuIn");
    call("PushButtonKaiga");
    EXPECT_TRUE(f.shown("KaigaBox"));
    // Two presses bring kai to 2, where NakaY and KoyuY are both hidden, so the reset has to
    // change all three.
    call("PushButtonKaigaChan");
    call("PushButtonKaigaChan");
    call("PushButtonBijyutuIn");  // back by BijyutuInD
    EXPECT_EQ(mv().kai.get(), 0);
    EXPECT_TRUE(f.shown("NakaY"));
    EXPECT_TRUE(f.shown("KoyuY"));
    EXPECT_FALSE(f.shown("KaigaBox"));
    call("PushButtonKaiga");
    call("PushButtonKaigaChan");
    EXPECT_EQ(mv().kai.get(), 1) << "the cycle starts over";
}

class Drawers : public NavTest {};

TEST_F(Drawers, OpeningHidesTheHitBoxAndPlaysTheOpeningClipSilently) {
    struct Case {
        const char* view;
        const char* press;
        const char* hitBox;
        const char* drawer;
        // Where the scene's own clip puts the drawer, which tells the opening clip apart from the
        // closing one.
        Vec3 openedMark;
    };
    const Case cases[] = {
        {"PushButtonStepDownTanClear", "PushButtonDTanceOpen", "DTanceBox", "DTance",
         kDrawerOpenedMark},
        {"PushButtonStepUpTanClear", "PushButtonUTanceOpen", "UTanBox", "UTAni",
         kUpperDrawerOpenedMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        call(c.view);
        EXPECT_TRUE(f.shown(c.hitBox));
        f.takeSounds();
        call(c.press);
        EXPECT_FALSE(f.shown(c.hitBox));
        // No frame runs between the press and this check. The clips hold a single key at time 0,
        // so the drawer is on its mark as soon as its clip is applied.
        expectAt(f.obj(c.drawer).position(), c.openedMark, c.drawer);
        EXPECT_TRUE(f.takeSounds().empty());
    }
}

// Once opened, a drawer's hit box comes back only with the drawer's opened view; a press then
// plays the opening clip again.
TEST_F(Drawers, OnlyTheOpenedViewShowsTheHitBoxAgain) {
    struct Drawer {
        const char* hitBox;
        const char* openedView;
    };
    for (const Drawer d : {Drawer{"DTanceBox", "PushButtonStepDownTanClear"},
                           Drawer{"UTanBox", "PushButtonStepUpTanClear"}}) {
        // The hit box is hidden by hand before each view, so it can be visible afterwards only if
        // that very view showed it. Going through the whole table means a new viewpoint is tested
        // without a change here.
        for (const ViewpointRow& row : viewpointTable()) {
            f.obj(d.hitBox).hide();
            call(row.operation);
            EXPECT_EQ(f.shown(d.hitBox), std::string_view(row.operation) == d.openedView)
                << d.hitBox << " after " << row.operation;
        }
    }
    // The closing clip leaves DTance at x = 2 and the opening clip at x = 1, so the last check
    // proves that the opening clip really played again.
    call("PushButtonStepOneTwo");
    expectAt(f.obj("DTance").position(), kDrawerClosedMark, "the landing closes the lower drawer");
    call("PushButtonStepDownTanClear");
    call("PushButtonDTanceOpen");
    expectAt(f.obj("DTance").position(), kDrawerOpenedMark, "opened again");
}

TEST_F(Drawers, EveryEntryToTheLandingClosesTheLowerDrawerAndRestartsTheHand) {
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Everything the landing resets is first put out of place, in both rounds. Otherwise the
        // second entry could pass on what the first one left behind.
        f.obj("DTance").setPosition({9, 9, 9});
        f.obj("UTan").setPosition({4, 4, 4});
        f.obj("HandJyan").show();
        f.obj("HandAni").setAnimatorEnabled(false);
        call("PushButtonStepOneTwo");
        expectAt(f.obj("DTance").position(), kDrawerClosedMark, "DTance");
        expectAt(f.obj("UTan").position(), {0, 0, 0}, "UTan");
        EXPECT_FALSE(f.shown("DTanceBox"));
        EXPECT_FALSE(f.shown("HandJyan"));
        EXPECT_TRUE(f.obj("HandAni").animatorEnabled());
    }
}

class StallDoors : public NavTest {};

// The right stall's hit box is tapped through the camera ray of its door view.
TEST_F(StallDoors, ADoorOpensStaysOpenOnASecondTapAndTheToiletViewClosesIt) {
    call("PushButtonToiletIn");
    EXPECT_FALSE(f.obj("TRB").colliderEnabled());
    EXPECT_FALSE(f.shown("ToiletHandBox"));
    call("PushButtonToiletDR");
    f.takeSounds();
    // Goes through the scene's wiring, where the onTap of TRB names PushButtonToiletDRRotate, so
    // the hit box, the camera ray and the operation are tested together.
    f.tap("TRB");
    EXPECT_TRUE(sameRotation(f.obj("TR").euler(), {0, 90, 0}));
    EXPECT_TRUE(f.shown("ToiletHandBox"));
    // The door is set to 90 degrees, not turned by another 90, so it stays open instead of
    // reaching 180. The tap still sounds, which is why two se1 are expected.
    f.tap("TRB");
    EXPECT_TRUE(sameRotation(f.obj("TR").euler(), {0, 90, 0}));
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"move.se1", "move.se1"}));

    call("PushButtonToiletIn");  // back by ToiletDD
    EXPECT_TRUE(sameRotation(f.obj("TR").euler(), {0, 0, 0}));
    EXPECT_FALSE(f.obj("TRB").colliderEnabled());
    EXPECT_FALSE(f.shown("ToiletHandBox"));
    std::string why;
    // With its collider off the box offers no tap point, even though the object is still in the
    // scene.
    EXPECT_FALSE(f.rt().tapPointOf(f.obj("TRB").id(), &why))
        << "the toilet view cannot open a door";

    call("PushButtonToiletDR");
    EXPECT_TRUE(sameRotation(f.obj("TR").euler(), {0, 0, 0})) << "entering again shows it closed";
    EXPECT_TRUE(f.obj("TRB").colliderEnabled());
}

TEST_F(StallDoors, EachDoorViewEnablesOnlyItsOwnDoor) {
    struct Case {
        const char* view;
        const char* rotate;
        const char* door;
        const char* hitBox;
    };
    const Case cases[] = {
        {"PushButtonToiletDR", "PushButtonToiletDRRotate", "TR", "TRB"},
        {"PushButtonToiletDC", "PushButtonToiletDCRotate", "TC", "TCB"},
        {"PushButtonToiletDL", "PushButtonToiletDLRotate", "TL", "TLB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Closes the door that the previous round opened and switches its hit box off, so the
        // checks below can expect 0 degrees for the other two.
        call("PushButtonToiletIn");
        call(c.view);
        // The comparison is by address, which works because both loops take references into the
        // same array; a copy in either loop would never match.
        for (const Case& other : cases)
            EXPECT_EQ(f.obj(other.hitBox).colliderEnabled(), &other == &c) << other.hitBox;
        call(c.rotate);
        for (const Case& other : cases)
            EXPECT_TRUE(sameRotation(f.obj(other.door).euler(), {0, &other == &c ? 90.f : 0.f, 0}))
                << other.door;
    }
}

// Hit boxes that belong to other behaviours: `move` only switches them off in one view and on in
// another.
TEST_F(NavTest, ViewsSwitchTheHitBoxesOfOtherBehavioursOffAndOn) {
    struct Case {
        const char* off;
        const char* on;
        std::vector<const char*> hitBoxes;
    };
    const Case cases[] = {
        {"PushButtonRightLeft", "PushButtonRightHukuwaBack", {"Huku", "HukuY"}},
        {"PushButtonPiano", "PushButtonPianoKen", {"EnB"}},
        {"PushButtonBijyutuIn", "PushButtonNoumen", {"Nou"}},
        {"PushButtonCase", "PushButtonCaseOp", {"Case"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        call(c.off);
        for (const char* b : c.hitBoxes) EXPECT_FALSE(f.obj(b).colliderEnabled()) << b;
        call(c.on);
        for (const char* b : c.hitBoxes) EXPECT_TRUE(f.obj(b).colliderEnabled()) << b;
        // Comes after the boxes were switched on, so it shows that going back from the close-up
        // makes them untappable again.
        call(c.off);
        for (const char* b : c.hitBoxes) EXPECT_FALSE(f.obj(b).colliderEnabled()) << b << " again";
    }
}

TEST_F(NavTest, TheCaseViewMovesTheCaseToTheOriginEveryTime) {
    for (int entry = 0; entry < 2; ++entry) {
        // Without this the second entry would find the case already at the origin and pass even if
        // the view moved nothing.
        f.obj("Case").setPosition({3, 1, 4});
        call("PushButtonCase");
        expectAt(f.obj("Case").position(), {0, 0, 0}, "Case");
    }
}

}  // namespace
}  // namespace se::test
