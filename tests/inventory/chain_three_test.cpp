// The third item chain: the wet rag, the red ghost, the glued glasses, the mannequin, the Noh
// mask, the log and the soul.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;
using namespace test::milestone_setup;

// Calls the game manager's item operations from the rag to the soul on a fixture scene and checks
// objects, flags, clips, camera and sounds, both at once and after timed waits. Fixture objects
// start out shown, so a test brings the scene to its starting point, often through a helper such
// as holding or wetRagSelected, and hides what the operation should show. Reading s.sounds() or
// s.writes() empties the record: a read before the operation discards what the preparation left,
// and a later one returns just what is new. Waits within a test add up.
TEST(ChainThree, TheRagIsWettedUnderTheFaucet) {
    ItemScene s;
    holding("Zou")(s);
    s.hide({"ZouSet", "White", "WZouI", "WZouDis"});
    s.sounds();
    s.call("PushButtonZouOn");
    EXPECT_FALSE(s.item().doesHaveZouS);
    for (const char* o : {"ZouI", "ZouS", "ZouDis", "WhiteSTwo"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("ZouSet"));
    EXPECT_TRUE(s.shown("White"));
    EXPECT_TRUE(s.sounds().empty());
    s.f.wait(1);
    EXPECT_FALSE(s.shown("White"));
    EXPECT_FALSE(s.shown("ZouSet"));
    EXPECT_TRUE(s.shown("WZouI"));
    EXPECT_TRUE(s.shown("WZouDis"));
    EXPECT_TRUE(s.item().doesHaveWZou);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
}

TEST(ChainThree, TheRedGhostGoneMakesTheRingLockLive) {
    ItemScene s;
    s.hide({"HandQ", "RingR", "RingC", "RingL"});
    s.sounds();
    s.call("SoutiROn");
    for (const char* o : {"HandQ", "RingR", "RingC", "RingL"}) EXPECT_TRUE(s.shown(o)) << o;
    for (const char* o : {"HandQF", "RingRF", "RingCF", "RingLF"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.item().doesHaveSoutiR);
    EXPECT_TRUE(s.sounds().empty());
}

TEST(ChainThree, TheGluedGlassesWithoutTheRemoverShowTheMessageForASecond) {
    ItemScene s;
    s.hide({"Settyaku"});
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("Settyaku"));
    EXPECT_TRUE(s.shown("MeganeL"));
    // At 1/60 s a frame, 0.95 s is 57 frames and the 0.05 s below is 3 more, which pins the hiding
    // of the message to the last three frames of the first second.
    s.f.wait(0.95);
    EXPECT_TRUE(s.shown("Settyaku"));
    s.f.wait(0.05);
    EXPECT_FALSE(s.shown("Settyaku"));
}

TEST(ChainThree, TheRemoverDissolvesTheGlueBehindABlackout) {
    ItemScene s;
    holding("Hagasi")(s);
    s.hide({"BlackOn", "Settyaku"});
    s.sounds();
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("BlackOn"));
    EXPECT_FALSE(s.shown("Settyaku"));
    // The glue flag must rise between 1.05 s and 1.10 s, while the blackout covers the scene; the
    // blackout has to be gone by 3.0 s (1.05 + 0.05 + 1.9).
    s.f.wait(1.05);
    EXPECT_FALSE(s.item().doesHaveHagasiOn);
    s.f.wait(0.05);
    EXPECT_TRUE(s.item().doesHaveHagasiOn);
    EXPECT_FALSE(s.item().doesHaveHagasiS);
    for (const char* o : {"HagasiI", "HagasiS", "WhiteSOne"}) EXPECT_FALSE(s.shown(o)) << o;
    s.f.wait(1.9);
    EXPECT_FALSE(s.shown("BlackOn"));
    EXPECT_TRUE(s.sounds().empty());
    EXPECT_FALSE(s.item().doesHaveMegane);
}

// One operation serves several stages, told apart by the flags: without the remover it shows the
// message, with it the glue dissolves, and a further tap gives the glasses. Once they are held,
// tapping again must do nothing.
TEST(ChainThree, TheDissolvedGlassesAreTakenOnceAndThenStayPut) {
    ItemScene s;
    glueDissolved(s);
    s.hide({"MeganeI", "MeganeDis", "Settyaku"});
    s.sounds();
    s.writes();
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("MeganeI"));
    EXPECT_TRUE(s.shown("MeganeDis"));
    EXPECT_FALSE(s.shown("MeganeL"));
    EXPECT_TRUE(s.item().doesHaveMegane);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});

    s.hide({"MeganeDis"});
    s.call("PushButtonHagasiMega");
    s.f.wait(1);
    EXPECT_FALSE(s.shown("MeganeDis"));
    EXPECT_FALSE(s.shown("Settyaku"));
    EXPECT_TRUE(s.sounds().empty());
    // The writes were last read before the first tap, so this list covers both taps; a key written
    // by the second one would show up here as well.
    EXPECT_EQ(s.writes(), std::vector<std::string>{"doesHaveMegane"});
}

// The mannequin sequence, step by step: how long after the wipe each check holds.
struct Moment {
    // Seconds since the call, not since the previous entry. The loop waits for the difference, so
    // entries must stand in ascending order.
    double at;
    const char* what;
    // Has to be false one frame before its time and true at it, so it must include something that
    // its own step changes.
    std::function<bool(ItemScene&)> holds;
};

TEST(ChainThree, TheWipedMannequinWalksToItsNewPlace) {
    ItemScene s;
    wetRagSelected(s);
    s.hide({"White", "BlackOn", "DogS", "FrogS", "CryF", "ManeT", "ManeTBox", "NouBox"});
    s.f.obj("ManeA").setAnimatorEnabled(false);
    const MaterialId clean = s.f.rt().materialNamed("_material");
    const Vec3 walkStart{-25.931f, 12.454f, -8.445f};
    const Vec3 frogEnd{-21.52f, 14.548f, -8.415f};
    const Moment moments[] = {
        {0, "overlays up, flag at once",
         [](ItemScene& x) {
             // The flag for the wiped face goes up together with the overlays, while the rag stays
             // selected until the step at 1.1 s.
             return x.shown("White") && x.shown("BlackOn") && !x.shown("BInD") &&
                    x.item().doesHaveWZouOn && x.item().doesHaveWZouS;
         }},
        {1.1, "Huki: rag used, face clean",
         [clean](ItemScene& x) {
             // Reading the sounds empties the log, so that comparison stands last: a frame early
             // doesHaveWZouS is still true, the && chain stops there, and the log is kept for the
             // check that counts.
             return !x.item().doesHaveWZouS && !x.shown("WZouI") && !x.shown("WZouS") &&
                    !x.shown("WhiteSTwo") && x.shown("WZouDis") &&
                    x.f.obj("Manekin").material() == clean &&
                    x.sounds() == std::vector<std::string>{"Item.se19"};
         }},
        {3.0, "HukiOn: blackout lifts",
         [](ItemScene& x) { return !x.shown("BlackOn") && x.shown("White"); }},
        {4.0, "CKae: the walk's start",
         [walkStart](ItemScene& x) {
             return x.cameraAt({-9.44f, 13.68f, -8.15f}, {-14.7f, -90, 0}) &&
                    x.near(x.f.obj("MWalk").position(), walkStart) && x.shown("DogS") &&
                    x.shown("FrogS");
         }},
        {5.0, "MMo: it walks",
         [](ItemScene& x) {
             return x.clipOn("MWalk") == "MWalkA" && x.f.obj("ManeA").animatorEnabled() &&
                    x.sounds() == std::vector<std::string>{"Item.se20"};
         }},
        {10.0, "MBla: blackout", [](ItemScene& x) { return x.shown("BlackOn"); }},
        {11.1, "MKae: the new place",
         [frogEnd](ItemScene& x) {
             // The figures are exchanged under the blackout that went up at 10.0 s, so BlackOn
             // must still be shown here; it comes down at 13.0 s.
             return x.cameraAt({-18.71f, 17.45f, -10.22f}, {22.28f, -59.7f, 0}) &&
                    x.near(x.f.obj("FrogS").position(), frogEnd) &&
                    x.near(x.f.obj("FrogS").localScale(), {0.68f, 0.68f, 0.68f}) &&
                    !x.shown("SmileF") && x.shown("CryF") && x.shown("ManeT") && !x.shown("DogS") &&
                    !x.shown("MWalk") && x.shown("ManeTBox") && !x.shown("ManeBox") &&
                    x.shown("NouBox") && x.shown("BInD") && x.shown("BlackOn");
         }},
        {13.0, "MOnS: overlays down",
         [](ItemScene& x) { return !x.shown("BlackOn") && !x.shown("White"); }},
    };
    s.sounds();
    s.call("PushButtonWZouOn");
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // A frame before the moment the step has not run yet; at the moment it has.
        if (m.at > 0) {
            // For the 3.0 s entry, which follows the one at 1.1 s, this waits 3.0 - 1.1 - 1/60,
            // about 1.883 s or 113 frames. The single frame below makes it 114, which is the full
            // 1.9 s.
            s.f.wait(m.at - now - 1.0 / 60);
            EXPECT_FALSE(m.holds(s));
            s.f.frames(1);
        }
        now = m.at;
        EXPECT_TRUE(m.holds(s));
    }
}

TEST(ChainThree, TheGlassesBringTheNohMaskDown) {
    ItemScene s;
    glassesSelected(s);
    s.hide({"MeganeOn", "White", "NLight", "Nouoti"});
    s.sounds();
    s.call("PushButtonMeganeOn");
    EXPECT_FALSE(s.item().doesHaveMeganeS);
    for (const char* o : {"WhiteSOne", "MeganeI", "MeganeS", "MeganeDis", "BihyutuInD"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("MeganeOn"));
    EXPECT_TRUE(s.shown("White"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se30"});
    // The mask comes down in two delayed stages: its clip by 1 s, then by 2.5 s (1 + 1.5) the
    // camera move and NoumenS giving way to Nouoti. Each stage adds one sound of its own.
    s.f.wait(1);
    EXPECT_EQ(s.clipOn("NoumenM"), "NouO");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se31"});
    s.f.wait(1.5);
    EXPECT_TRUE(s.cameraAt({-25.954f, 14.851f, -7.084f}, {90, -90, 0}));
    EXPECT_TRUE(s.shown("NLight"));
    EXPECT_TRUE(s.shown("Nouoti"));
    EXPECT_FALSE(s.shown("NoumenS"));
    EXPECT_FALSE(s.shown("White"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se32"});
}

TEST(ChainThree, TheChiselCarvesTheLogButItsFlagIsRaisedAtOnce) {
    ItemScene s;
    holding("Nomi")(s);
    s.hide({"WhiteOn", "SumoF"});
    s.f.obj("SumoF").disableCollider();
    s.sounds();
    s.call("PushButtonNomiOn");
    // The flag is up before the carving can be seen: until the step that has run by 1.1 s, SumoF
    // is hidden and the chisel still selected. A true doesHaveNomiOn therefore does not prove that
    // the figure stands there.
    EXPECT_TRUE(s.item().doesHaveNomiOn);
    EXPECT_TRUE(s.shown("WhiteOn"));
    EXPECT_FALSE(s.shown("SumoF"));
    EXPECT_TRUE(s.item().doesHaveNomiS);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se7"});
    s.f.wait(1.1);
    EXPECT_FALSE(s.item().doesHaveNomiS);
    for (const char* o : {"NomiI", "NomiS", "WhiteSOne", "NomiDis", "WoodF"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("SumoF"));
    EXPECT_TRUE(s.f.obj("SumoF").colliderEnabled());
    EXPECT_TRUE(s.shown("WhiteOn"));
    s.f.wait(1.9);
    EXPECT_FALSE(s.shown("WhiteOn"));
}

TEST(ChainThree, TheSoulInTheWrestlerStartsTheEndingASecondLater) {
    ItemScene s;
    holding("Soul")(s);
    s.hide({"ManeE", "White"});
    s.sounds();
    s.writes();
    s.call("PushButtonSoulOn");
    for (const char* o : {"Nouoti", "ManeT", "FrogS", "SoulI", "SoulS", "WhiteSSix", "SoulDis"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("ManeE"));
    EXPECT_TRUE(s.shown("White"));
    EXPECT_TRUE(s.sounds().empty());
    EXPECT_TRUE(s.writes().empty());
    // The ending is observed through the queue of delayed calls, where Item.EIti stays listed
    // until its time comes. What the ending then does is not checked here.
    auto endingPending = [&s] {
        const auto calls = s.f.rt().pendingCalls();
        return std::find(calls.begin(), calls.end(), "Item.EIti") != calls.end();
    };
    EXPECT_TRUE(endingPending());
    s.f.wait(0.95);
    EXPECT_TRUE(endingPending());
    s.f.wait(0.05);
    EXPECT_FALSE(endingPending());
}

}  // namespace
}  // namespace se
