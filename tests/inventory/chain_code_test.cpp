// The item operations that choose their chain in code, by the state of play: the faucet (on or
// off) and the glued glasses (stuck, dissolved, taken). Every chain an operation or step enters
// directly is checked against its script by chain_scripts_test.cpp.

#include <gtest/gtest.h>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;
using namespace test::milestone_setup;

// Presses two buttons whose effect depends on the flags at that moment, and follows each outcome
// through its delays. PushButtonJyaA starts the water, and stops it once doesHaveJyaA is set.
// PushButtonHagasiMega shows a message without the remover, dissolves the glue with it, and on a
// later press hands over the glasses. Objects that a press should reveal are hidden first, and
// sounds left from the setup are dropped, so that what is checked comes from the press.
TEST(ChainInCode, TurningTheFaucetTwiceRunsAndStopsTheWater) {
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

    s.call("PushButtonJyaA");
    EXPECT_FALSE(s.shown("WZouBox"));
    EXPECT_FALSE(s.shown("WaterOn"));
    EXPECT_FALSE(s.item().doesHaveJyaA);
    EXPECT_TRUE(sameRotation(s.f.obj("JyaSet").euler(), {-90, 0, 0}));
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se5"});
}

TEST(ChainInCode, TheGluedGlassesWithoutTheRemoverShowTheMessageForASecond) {
    ItemScene s;
    s.hide({"Settyaku"});
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("Settyaku"));
    EXPECT_TRUE(s.shown("MeganeL"));
    s.f.wait(0.95);
    EXPECT_TRUE(s.shown("Settyaku"));
    // Brings the total to 1 s: the message is still up at 0.95 s and gone here.
    s.f.wait(0.05);
    EXPECT_FALSE(s.shown("Settyaku"));
}

TEST(ChainInCode, TheRemoverDissolvesTheGlueBehindABlackout) {
    ItemScene s;
    holding("Hagasi")(s);
    s.hide({"BlackOn", "Settyaku"});
    s.sounds();
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("BlackOn"));
    EXPECT_FALSE(s.shown("Settyaku"));
    s.f.wait(1.05);
    EXPECT_FALSE(s.item().doesHaveHagasiOn);
    // The glue gives way between 1.05 and 1.1 s after the press, while the blackout still covers
    // the glasses.
    s.f.wait(0.05);
    EXPECT_TRUE(s.item().doesHaveHagasiOn);
    EXPECT_FALSE(s.item().doesHaveHagasiS);
    for (const char* o : {"HagasiI", "HagasiS", "WhiteSOne"}) EXPECT_FALSE(s.shown(o)) << o;
    s.f.wait(1.9);
    EXPECT_FALSE(s.shown("BlackOn"));
    EXPECT_TRUE(s.sounds().empty());
    // Dissolving does not hand over the glasses; that takes another press.
    EXPECT_FALSE(s.item().doesHaveMegane);
}

TEST(ChainInCode, TheDissolvedGlassesAreTakenOnceAndThenStayPut) {
    ItemScene s;
    glueDissolved(s);
    s.hide({"MeganeI", "MeganeDis", "Settyaku"});
    s.sounds();
    // Drops the writes of the setup, so the list at the end covers only the two presses below.
    s.writes();
    s.call("PushButtonHagasiMega");
    EXPECT_TRUE(s.shown("MeganeI"));
    EXPECT_TRUE(s.shown("MeganeDis"));
    EXPECT_FALSE(s.shown("MeganeL"));
    EXPECT_TRUE(s.item().doesHaveMegane);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});

    // The first press showed it, so it is hidden again to reveal a second taking.
    s.hide({"MeganeDis"});
    s.call("PushButtonHagasiMega");
    s.f.wait(1);
    EXPECT_FALSE(s.shown("MeganeDis"));
    EXPECT_FALSE(s.shown("Settyaku"));
    EXPECT_TRUE(s.sounds().empty());
    // One write for two presses: the second one saves nothing.
    EXPECT_EQ(s.writes(), std::vector<std::string>{"doesHaveMegane"});
}

}  // namespace
}  // namespace se
