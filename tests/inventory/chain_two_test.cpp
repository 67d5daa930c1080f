// The second item chain: the locker, the broom and the scissors, the doll, the faucet, the
// branch, the piano part and the art-room door.

#include <gtest/gtest.h>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;
using namespace test::milestone_setup;

// Calls the item operations from the locker key to the art-room door on a fixture scene and checks
// what changes at once and what waits for a delayed step. The tests share no state: each builds
// its own ItemScene, reaches its starting point through real pick-ups, milestone helpers or flags
// set by hand, and hides or disables what the operation is expected to switch on. Several tests
// then repeat an operation to show whether it toggles, does nothing or needs an earlier step.
// Sound lists hold just what was played since the previous read.
TEST(ChainTwo, TheKeyOpensTheLocker) {
    ItemScene s;
    holding("Key")(s);
    s.hide({"KeyOn", "White", "RBack"});
    s.f.obj("HouL").disableCollider();
    s.sounds();
    s.call("PushButtonKeyOn");
    for (const char* o : {"WhiteSTwo", "KeyI", "KeyS", "KeyDis", "RSouzi"})
        EXPECT_FALSE(s.shown(o)) << o;
    for (const char* o : {"KeyOn", "White", "RBack"}) EXPECT_TRUE(s.shown(o)) << o;
    // The clip is recognised by the scale it leaves on the object: KeyRA is entry 6 of
    // kChainClips, so it scales to 6 + 2 = 8, and clipOn turns 8 back into the name.
    EXPECT_EQ(s.clipOn("KeyRo"), "KeyRA");
    EXPECT_TRUE(s.item().doesHaveKeyOn);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se8"});
    s.f.wait(0.5);
    EXPECT_TRUE(s.cameraAt({-20.73f, 1.33f, -9.55f}, {0, -90, 0}));
    EXPECT_TRUE(s.f.obj("HouL").colliderEnabled());
    EXPECT_FALSE(s.shown("White"));
    EXPECT_FALSE(s.shown("KeyHoleB"));
    EXPECT_EQ(s.clipOn("RDoor"), "RockerA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se9"});
}

TEST(ChainTwo, TheBroomStaysSelectedAndTheScissorsArriveTwoSecondsLater) {
    ItemScene s;
    holding("Hou")(s);
    s.hide({"HouOn", "HasaI", "HasaDis"});
    s.sounds();
    s.call("PushButtonHouOn");
    EXPECT_TRUE(s.item().doesHaveHouS);
    EXPECT_TRUE(s.shown("HouI"));
    EXPECT_TRUE(s.shown("HouS"));
    EXPECT_TRUE(s.shown("HouOn"));
    EXPECT_TRUE(s.item().doesHaveHouOn);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se13"});

    s.f.wait(1);
    EXPECT_FALSE(s.shown("HouOn"));
    EXPECT_FALSE(s.shown("Thread"));
    EXPECT_EQ(s.clipOn("HasaL"), "HasamiOA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se14"});
    // One second in, the string is cut and the clip plays on HasaL, but the scissors are not held
    // yet. The flag, the bar icon and the pick-up sound come with the next step, by 2 s.
    EXPECT_FALSE(s.item().doesHaveHasa);

    s.f.wait(1);
    EXPECT_TRUE(s.shown("HasaI"));
    EXPECT_TRUE(s.shown("HasaDis"));
    EXPECT_FALSE(s.shown("HasaL"));
    EXPECT_FALSE(s.shown("White"));
    EXPECT_TRUE(s.item().doesHaveHasa);
    EXPECT_TRUE(s.item().doesHaveHouS);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
}

TEST(ChainTwo, TheScissorsCutTheCageStringAndStaySelected) {
    ItemScene s;
    scissorsSelected(s);
    s.hide({"HimoL"});
    s.f.obj("SoulL").disableCollider();
    s.sounds();
    s.call("PushButtonHasaHimoOn");
    EXPECT_TRUE(s.f.obj("SoulL").colliderEnabled());
    EXPECT_TRUE(s.shown("HimoL"));
    EXPECT_FALSE(s.shown("HimoW"));
    EXPECT_EQ(s.clipOn("RouDoor"), "OriA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se12"});
    // A cut does not use up the scissors, because the other cut needs them too. They leave the bar
    // through PushButtonHasamiOwa, and then only after both cuts.
    EXPECT_TRUE(s.item().doesHaveHasaS);
    EXPECT_TRUE(s.shown("HasaI"));
}

TEST(ChainTwo, TheDollsClothesAreCutBehindABlackout) {
    ItemScene s;
    scissorsSelected(s);
    s.hide({"BlackOn", "HukuY"});
    s.sounds();
    s.call("PushButtonHasaHukuOn");
    EXPECT_TRUE(s.shown("BlackOn"));
    EXPECT_TRUE(s.item().doesHaveHasaS);
    s.f.wait(1.1);
    EXPECT_FALSE(s.shown("Huku"));
    EXPECT_TRUE(s.shown("HukuY"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se10"});
    // The clothes were exchanged by 1.1 s. This brings the clock to 2.95 s with the blackout still
    // up, and the next 0.05 s to 3.0 s, when it must be down.
    s.f.wait(1.85);
    EXPECT_TRUE(s.shown("BlackOn"));
    s.f.wait(0.05);
    EXPECT_FALSE(s.shown("BlackOn"));
}

TEST(ChainTwo, TheScissorsLeaveOnlyThroughPuttingThemAwayAfterBothCuts) {
    struct Case {
        bool cage, clothes;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cage " << c.cage << ", clothes " << c.clothes);
        ItemScene s;
        scissorsSelected(s);
        if (c.cage) s.call("PushButtonHasaHimoOn");
        if (c.clothes) s.call("PushButtonHasaHukuOn");
        // Cutting the clothes runs behind a blackout of 3 s, so this wait lets either cut finish
        // before the scissors are put away.
        s.f.wait(3);
        EXPECT_TRUE(s.shown("HasaI"));
        s.call("PushButtonHasamiOwa");
        // Just the last of the four cases, with both cuts made, empties the slot; with one cut or
        // none the operation must leave the scissors in the bar and selected.
        const bool away = c.cage && c.clothes;
        for (const char* o : {"HasaI", "HasaS", "WhiteSThree", "HasaDis"})
            EXPECT_EQ(s.shown(o), !away) << o;
        EXPECT_EQ(s.item().doesHaveHasaS.get(), !away);
    }
}

TEST(ChainTwo, TheDollsMechanismGivesUpTheFaucetHandleOnce) {
    ItemScene s;
    s.f.obj("JyaL").disableCollider();
    s.call("PushButtonKarakuri");
    EXPECT_TRUE(s.cameraAt({-12, 3.3f, -18.143f}, {16.13f, -90, 0}));
    EXPECT_FALSE(s.shown("HukuwaD"));
    EXPECT_FALSE(s.shown("HukuwaB"));
    EXPECT_FALSE(s.f.obj("KaraOn").colliderEnabled());
    s.sounds();
    s.f.wait(0.5);
    EXPECT_EQ(s.clipOn("Mouth"), "MouthA");
    EXPECT_TRUE(s.f.obj("JyaL").colliderEnabled());
    EXPECT_FALSE(s.shown("White"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se11"});

    // Taking the handle brings HukuwaD back, and holding it is what turns the mechanism into a
    // no-op for the second call.
    s.get("Jya");
    EXPECT_TRUE(s.shown("HukuwaD"));
    // The first call switched this hit box off and moved the camera. Both are set to other values
    // here, so that a second run of the mechanism would show up as a change.
    s.f.obj("KaraOn").enableCollider();
    s.f.obj("cam").setPosition({0, 0, 0});
    s.call("PushButtonKarakuri");
    EXPECT_TRUE(s.shown("HukuwaD"));
    EXPECT_TRUE(s.f.obj("KaraOn").colliderEnabled());
    EXPECT_TRUE(s.near(s.f.cameraPosition(), {0, 0, 0}));
}

TEST(ChainTwo, TheFaucetHandleIsFitted) {
    ItemScene s;
    holding("Jya")(s);
    s.hide({"JyaSet"});
    s.sounds();
    s.call("PushButtonJyaSet");
    EXPECT_TRUE(s.shown("JyaSet"));
    for (const char* o : {"JyaI", "JyaS", "JyaDis", "WhiteSFive"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_FALSE(s.item().doesHaveJyaS);
    EXPECT_TRUE(s.item().doesHaveJyaOn);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se35"});
}

TEST(ChainTwo, TurningTheFaucetTwiceRunsAndStopsTheWater) {
    ItemScene s;
    s.hide({"WZouBox", "White", "WaterOn"});
    s.sounds();
    s.call("PushButtonJyaA");
    EXPECT_TRUE(s.shown("WZouBox"));
    EXPECT_TRUE(s.shown("White"));
    EXPECT_EQ(s.clipOn("JyaSet"), "JyaA");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se5"});
    s.f.wait(0.5);
    EXPECT_TRUE(s.item().doesHaveJyaA);
    EXPECT_FALSE(s.shown("White"));
    EXPECT_TRUE(s.shown("WaterOn"));

    // The same operation works as a toggle on doesHaveJyaA. Starting takes half a second to bring
    // the water, while stopping takes effect at once, so no wait follows.
    s.call("PushButtonJyaA");
    EXPECT_FALSE(s.shown("WZouBox"));
    EXPECT_FALSE(s.shown("WaterOn"));
    EXPECT_FALSE(s.item().doesHaveJyaA);
    EXPECT_TRUE(sameRotation(s.f.obj("JyaSet").euler(), {-90, 0, 0}));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se5"});
}

TEST(ChainTwo, LeavingTheFaucetStopsTheWaterEvenWhenItIsNotRunning) {
    struct Case {
        const char* op;
        std::vector<std::string> sounds;
    };
    // Both operations reset the faucet in the same way, but PushButtonJyaOffS does it without a
    // sound. The first one plays its sound even though the water was not running.
    for (const Case& c : {Case{"PushButtonJyaOff", {"Item.se5"}}, Case{"PushButtonJyaOffS", {}}}) {
        SCOPED_TRACE(c.op);
        ItemScene s;
        // Any rotation other than the rest pose {-90, 0, 0} will do; it makes the reset visible.
        s.f.obj("JyaSet").setEuler({0, 45, 0});
        s.sounds();
        s.call(c.op);
        EXPECT_FALSE(s.shown("WZouBox"));
        EXPECT_FALSE(s.shown("WaterOn"));
        EXPECT_FALSE(s.item().doesHaveJyaA);
        EXPECT_TRUE(sameRotation(s.f.obj("JyaSet").euler(), {-90, 0, 0}));
        EXPECT_EQ(s.sounds(), c.sounds);
    }
}

TEST(ChainTwo, TheBroomViewsIgnoreTapsWhileTheStringIsSelected) {
    struct Case {
        const char* op;
        bool zShownAfter;
    };
    for (const Case& c : {Case{"PushButtonHouKaku", false}, Case{"PushButtonHouModo", true}}) {
        for (bool stringSelected : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.op << ", string selected " << stringSelected);
            ItemScene s;
            s.item().doesHaveHimoS = stringSelected;
            // The start is the opposite of what the operation leaves behind. PushButtonHouKaku
            // ends with HouZ hidden, so HouZ starts shown: with the string selected it must stay
            // shown, otherwise it must go and HouK must appear.
            const bool zBefore = !c.zShownAfter;
            s.f.obj("HouZ").setShown(zBefore);
            s.f.obj("HouK").setShown(!zBefore);
            s.call(c.op);
            const bool z = stringSelected ? zBefore : c.zShownAfter;
            EXPECT_EQ(s.shown("HouZ"), z);
            EXPECT_EQ(s.shown("HouK"), !z);
        }
    }
}

TEST(ChainTwo, BroomAndStringMakeTheBroomWithString) {
    ItemScene s;
    stringSelected(s);
    s.select("Hou");
    // Selecting the string deselects the broom and the other way round, so the string is the
    // selected item when the two are combined.
    s.select("Himo");
    s.hide({"HouHI", "HouHDis"});
    s.sounds();
    s.call("PushButtonHouHSet");
    EXPECT_FALSE(s.item().doesHaveHouS);
    EXPECT_FALSE(s.item().doesHaveHimoS);
    for (const char* o :
         {"WhiteSFour", "HimoI", "HimoS", "HimoDis", "WhiteSTwo", "HouI", "HouS", "HouDis"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("HouHI"));
    EXPECT_TRUE(s.shown("HouHDis"));
    EXPECT_TRUE(s.item().doesHaveHouH);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
}

TEST(ChainTwo, TheBranchIsPulledDownBehindTheOverlays) {
    ItemScene s;
    broomWithStringSelected(s);
    s.hide({"HouHOn", "White", "BlackOn", "HouHDown"});
    s.sounds();
    s.call("PushButtonHouHOn");
    EXPECT_FALSE(s.item().doesHaveHouHS);
    EXPECT_TRUE(s.item().doesHaveHouHOn);
    for (const char* o : {"WhiteSTwo", "HouHI", "HouHS", "HouHDis"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("HouHOn"));
    EXPECT_TRUE(s.shown("White"));
    s.f.wait(0.95);
    EXPECT_FALSE(s.shown("BlackOn"));
    s.f.wait(0.05);
    EXPECT_TRUE(s.shown("BlackOn"));
    // The blackout went up at 1 s, and by 2.1 s (1 + 1.1) the branch has been exchanged behind it.
    // The last wait ends at 4.0 s, when both overlays must be down.
    s.f.wait(1.1);
    EXPECT_FALSE(s.shown("HouHUp"));
    EXPECT_TRUE(s.shown("HouHDown"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se15"});
    s.f.wait(1.9);
    EXPECT_FALSE(s.shown("BlackOn"));
    EXPECT_FALSE(s.shown("White"));
}

TEST(ChainTwo, ThePianoGivesUpTheSecondPartOnce) {
    ItemScene s;
    s.get("Gaku");
    s.select("Gaku");
    s.hide({"DoreQF", "PianoD", "BuhinBI", "BuhinBDis"});
    // Shown by hand to prove that the operation leaves this close-up open, although it takes the
    // item itself out of the bar.
    s.f.obj("GakuDis").show();
    s.sounds();
    s.call("PushButtonBuhinBGet");
    EXPECT_TRUE(s.cameraAt({23.203f, 14.718f, -9.165f}, {64, -119.88f, 0}));
    for (const char* o : {"GakuI", "GakuS", "WhiteSTwo", "DoreQ", "BuhinBL"})
        EXPECT_FALSE(s.shown(o)) << o;
    for (const char* o : {"DoreQF", "PianoD", "BuhinBI", "BuhinBDis", "GakuDis"})
        EXPECT_TRUE(s.shown(o)) << o;
    EXPECT_FALSE(s.item().doesHaveGakuS);
    EXPECT_TRUE(s.item().doesHaveBuhinB);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});

    s.hide({"BuhinBDis"});
    s.call("PushButtonBuhinBGet");
    EXPECT_FALSE(s.shown("BuhinBDis"));
    EXPECT_TRUE(s.sounds().empty());
}

TEST(ChainTwo, TheArtRoomDoorOpensAsSoonAsThePartIsSeated) {
    ItemScene s;
    secondPartSelected(s);
    s.hide({"BuhinBOn", "BDoorBox", "BijyutuBox", "White", "OngakuFD"});
    s.sounds();
    s.call("PushButtonBuhinBOn");
    EXPECT_TRUE(s.item().doesHaveBuhinBOn);
    EXPECT_FALSE(s.item().doesHaveBuhinBS);
    for (const char* o : {"WhiteSTwo", "BuhinBI", "BuhinBS", "BuhinBDis"})
        EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("BuhinBOn"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se16"});

    // No wait comes between seating the part and opening the door: the flag doesHaveBuhinBOn is
    // already up when the first call returns.
    s.call("PushButtonBDoorOp");
    EXPECT_EQ(s.clipOn("BLock"), "BLockA");
    EXPECT_FALSE(s.shown("BLockBox"));
    EXPECT_FALSE(s.shown("BijyutuRD"));
    for (const char* o : {"BDoorBox", "BijyutuBox", "White"}) EXPECT_TRUE(s.shown(o)) << o;
    EXPECT_TRUE(s.sounds().empty());
    s.f.wait(1);
    EXPECT_TRUE(s.cameraAt({-1.94f, 15.39f, -27.88f}, {0, -61.7f, 0}));
    // An empty name means that no chain clip has played: their scales start at 2, so an object
    // still at scale 1 matches none. At 1 s the camera stands at the door, which moves only by 1.5
    // s.
    EXPECT_EQ(s.clipOn("BDoor"), "");
    s.f.wait(0.5);
    EXPECT_EQ(s.clipOn("BDoor"), "BDoorA");
    EXPECT_FALSE(s.shown("White"));
    EXPECT_TRUE(s.shown("OngakuFD"));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se17"});
}

TEST(ChainTwo, TheGhostAndKeyboardCallsOnlyRecordTheirMilestones) {
    for (const char* op : {"SoutiBOn", "KenbanOn"}) {
        SCOPED_TRACE(op);
        ItemScene s;
        s.sounds();
        s.call(op);
        EXPECT_TRUE(s.sounds().empty());
    }
    // A fresh scene takes both calls in a row, which shows that neither flag clears the other.
    ItemScene s;
    s.call("SoutiBOn");
    s.call("KenbanOn");
    EXPECT_TRUE(s.item().doesHaveSoutiB);
    EXPECT_TRUE(s.item().doesHaveKenban);
}

}  // namespace
}  // namespace se
