// The ghost-banishing device: the switch settings, the main button and each ghost banished once.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "game/puzzles/souti_q.h"
#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// These tests drive the `SoutiQ` behaviour in a small scene, setting its five switches and then
// pressing its buttons. `deviceScene` starts the raised switch pictures and the objects that a
// banishing brings out as hidden, so a later check that they are shown proves a change. `flip`
// turns switch numbers into taps, and the tables pair tap sequences with expected results. A press
// works on the setting left by the switches and on which ghost was last moved into view, so those
// steps come first. Its later effects arrive through delayed calls, which a test must run or wait
// for before checking them.
std::string deviceScene() {
    std::string objects =
        R"({"name": "GameManager", "behaviours": [{"type": "Item"}, {"type": "SoutiQ",
        "fields": {"buttonLamp": ["S1", "S2", "S3", "S4", "S5"], "buttonPicture": ["down", "up"], "shake": "Rig"}}]},
        {"name": "Rig", "behaviours": [{"type": "CameraShake"}]})";
    objects += test::objectsWith({"OneU", "TwoU", "ThreeU", "FourU", "FiveU", "OnOneD", "White",
                                  "KenQ", "PianoB", "KaigaB", "KaigaBox"},
                                 R"("shown": false)");
    return test::sceneText(objects, R"("sprites": {"down": {}, "up": {}},)");
}

// Indexed by switch number minus one. Adding "U" or "D" gives the object for the raised or lowered
// switch, so switch 3 is checked through `ThreeU` and `ThreeD`.
const char* kSwitchNames[] = {"One", "Two", "Three", "Four", "Five"};

// Taps the switches in the given order, and a number listed twice flips its switch back: {2, 2}
// ends where it began. Numbers must be 1 to 5, because each becomes part of an operation name such
// as `PushButtonLamp3`.
void flip(test::Fixture& f, const std::vector<int>& switches) {
    for (int s : switches) f.call("SoutiQ.PushButtonLamp" + std::to_string(s));
}

struct SettingCase {
    std::vector<int> taps;
    bool blue, red;
    // One "true" for each time the taps arrive at the blue setting; reaching the red setting logs
    // nothing.
    std::vector<std::string> log;
};

TEST(DeviceSwitches, TheSwitchesGiveTheBlueOrTheRedSettingOrNeither) {
    // Blue needs exactly switches 2, 3 and 5 up, and red exactly 1, 2 and 5. The order of taps
    // does not matter, as {5, 2, 1} shows, and one extra raised switch spoils a setting.
    const SettingCase cases[] = {
        {{2, 3, 5}, true, false, {"true"}},
        {{1, 2, 5}, false, true, {}},
        {{5, 2, 1}, false, true, {}},
        {{2, 3, 5, 4}, false, false, {"true"}},  // lost as soon as a switch leaves it
        {{2, 3, 5, 4, 4}, true, false, {"true", "true"}},
        {{2, 2}, false, false, {}},
        {{2, 3, 5, 1}, false, false, {"true"}},
    };
    for (const SettingCase& c : cases) {
        test::Fixture f{deviceScene()};
        f.frames(1);
        // Six entries let the switch numbers 1 to 5 serve as indexes directly; entry 0 stays
        // unused.
        std::vector<int> up(6, 0);
        std::string trace;
        for (int s : c.taps) {
            trace += std::to_string(s) + " ";
            // Works out the expected position apart from the device: each tap toggles it, so for
            // {2, 3, 5, 4, 4} switch 4 goes 0, 1, 0 and ends down.
            up[static_cast<std::size_t>(s)] ^= 1;
        }
        SCOPED_TRACE(trace);
        flip(f, c.taps);
        auto& device = f.behaviour<SoutiQ>();
        EXPECT_EQ(device.doesHaveBlue.get(), c.blue);
        EXPECT_EQ(device.doesHaveRed.get(), c.red);
        EXPECT_EQ(test::infoLines(f), c.log);
        // Each tap gives one click whichever way the switch moves, and reaching a setting adds no
        // sound of its own.
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>(c.taps.size(), "SoutiQ.se"));
        const std::array<int, 5> positions = {device.One, device.Two, device.Three, device.Four,
                                              device.Five};
        for (int s = 1; s <= 5; ++s) {
            const std::string name = kSwitchNames[s - 1];
            const bool isUp = up[static_cast<std::size_t>(s)] != 0;
            EXPECT_EQ(positions[static_cast<std::size_t>(s - 1)], isUp ? 1 : 0) << name;
            EXPECT_EQ(f.shown(name + "U"), isUp) << name;
            EXPECT_EQ(f.shown(name + "D"), !isUp) << name;
            // Only tapped switches are compared, since the scene text gives `S1` to `S5` no sprite
            // to start with.
            if (std::find(c.taps.begin(), c.taps.end(), s) != c.taps.end()) {
                EXPECT_EQ(f.rt().spriteName(f.rt().sprite(f.obj("S" + std::to_string(s)).id())),
                          isUp ? "up" : "down");
            }
        }
    }
}

// Positions are 0 or 1. With 4 written into the field, the tap has to leave everything alone: no
// click, no raised picture, and the 4 still in place and not reset.
TEST(DeviceSwitches, ASwitchWithAnUnknownPositionIgnoresTheTap) {
    test::Fixture f{deviceScene()};
    f.frames(1);
    f.behaviour<SoutiQ>().Three = 4;
    flip(f, {3});
    EXPECT_TRUE(f.takeSounds().empty());
    EXPECT_FALSE(f.shown("ThreeU"));
    EXPECT_EQ(f.behaviour<SoutiQ>().Three.get(), 4);
}

struct PressCase {
    const char* what;
    std::vector<int> switches;
    std::vector<std::string> before;  // operations before the press
    std::vector<std::string> presses;
    // Whether the presses of this case banish the ghost. In the case resumed past the blue ghost
    // this is false, because `SoutiBSet` makes the device refuse a second banishing without
    // setting the flag in `Item`.
    bool blueGone, redGone;
};

TEST(DeviceMainButton, AGhostIsBanishedOnlyWithItsSettingInViewAndOnce) {
    const PressCase cases[] = {
        {"blue setting, blue ghost in view",
         {2, 3, 5},
         {"PushButtonBlueMove"},
         {"PushButtonBlueOn"},
         true,
         false},
        {"blue setting, ghost not in view", {2, 3, 5}, {}, {"PushButtonBlueOn"}, false, false},
        {"the ghost went out of view again",
         {2, 3, 5},
         {"PushButtonBlueMove", "PushButtonBlueMoveF"},
         {"PushButtonBlueOn"},
         false,
         false},
        {"blue setting, both in view",
         {2, 3, 5},
         {"PushButtonBlueMove", "PushButtonRedMove"},
         {"PushButtonBlueOn", "PushButtonRedOn", "PushButtonBlueOn"},
         true,
         false},
        {"red setting, red ghost in view",
         {1, 2, 5},
         {"PushButtonRedMove"},
         {"PushButtonRedOn", "PushButtonRedOn"},
         false,
         true},
        {"red setting on the blue button",
         {1, 2, 5},
         {"PushButtonBlueMove", "PushButtonRedMove"},
         {"PushButtonBlueOn"},
         false,
         false},
        {"resumed past the blue ghost",
         {2, 3, 5},
         {"SoutiBSet", "PushButtonBlueMove"},
         {"PushButtonBlueOn"},
         false,
         false},
        {"neither setting",
         {2, 3},
         {"PushButtonBlueMove", "PushButtonRedMove"},
         {"PushButtonBlueOn", "PushButtonRedOn"},
         false,
         false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::Fixture f{deviceScene()};
        f.frames(1);
        flip(f, c.switches);
        for (const auto& op : c.before) f.call("SoutiQ." + op);
        // Empties the sound list, so that the counts below cover the presses alone and not the
        // switch taps before them.
        f.takeSounds();
        for (const auto& op : c.presses) {
            f.call("SoutiQ." + op);
            // Runs the delayed calls to the end after each press, so the button is back up and any
            // banishing is complete before the next press begins.
            test::runAllCalls(f);
            EXPECT_TRUE(f.shown("OnOneU")) << "the button springs back";
            EXPECT_FALSE(f.shown("OnOneD"));
        }
        const auto sounds = f.takeSounds();
        const auto count = [&](const char* s) {
            return std::count(sounds.begin(), sounds.end(), std::string(s));
        };
        EXPECT_EQ(count("SoutiQ.se1"), static_cast<long>(c.presses.size())) << "every press clicks";
        // For the case with both ghosts in view this expects 1 from three presses: the first
        // banishes the blue ghost, the red button lacks its setting, and the third finds the ghost
        // already gone.
        EXPECT_EQ(count("SoutiQ.se2"), (c.blueGone ? 1 : 0) + (c.redGone ? 1 : 0))
            << "each ghost at most once";
        EXPECT_EQ(!f.shown("BlueG"), c.blueGone);
        EXPECT_EQ(!f.shown("RedG"), c.redGone);
        auto& item = f.behaviour<Item>();
        // The result is held in two places, the flag in `Item` for the running game and the stored
        // progress, and both must agree with what the scene shows.
        EXPECT_EQ(item.doesHaveSoutiB.get(), c.blueGone);
        EXPECT_EQ(item.doesHaveSoutiR.get(), c.redGone);
        EXPECT_EQ(f.store().read("doesHaveSoutiB"), c.blueGone);
        EXPECT_EQ(f.store().read("doesHaveSoutiR"), c.redGone);
        EXPECT_EQ(f.shown("KenQ"), c.blueGone);
        EXPECT_EQ(f.shown("KenQF"), !c.blueGone);
        EXPECT_EQ(f.shown("PianoB"), c.blueGone);
        EXPECT_EQ(f.shown("KaigaB"), c.redGone);
        EXPECT_EQ(f.shown("RedGB"), !c.redGone);
        EXPECT_EQ(f.shown("SoutiI"), !c.redGone) << "the red banishing uses the device up";
        EXPECT_FALSE(f.shown("White"));
    }
}

// Follows one banishing along the clock. The display closes and the shake and second sound start
// about 0.3 s after the press; the shake lasts 2 s, so the ghost goes at about 2.3 s. The waits
// stop just before and just after these moments, at 0.25, 0.35, 2.25 and 2.35 s.
TEST(DeviceMainButton, ABanishingClosesTheDisplayShakesTheCameraAndRemovesTheGhostInTime) {
    struct Timing {
        std::vector<int> switches;
        const char* move;
        const char* press;
        const char* ghost;
        const char* shownAtTheEnd;
    };
    for (const Timing& t :
         {Timing{{2, 3, 5}, "PushButtonBlueMove", "PushButtonBlueOn", "BlueG", "PianoB"},
          Timing{{1, 2, 5}, "PushButtonRedMove", "PushButtonRedOn", "RedG", "KaigaBox"}}) {
        SCOPED_TRACE(t.press);
        test::Fixture f{deviceScene()};
        f.frames(1);
        flip(f, t.switches);
        f.call(std::string("SoutiQ.") + t.move);
        f.frames(1);
        const double pressed = f.rt().time();
        // Taken before the press, as the shake must both leave this position and return to it
        // exactly.
        const Vec3 rest = f.obj("Rig").localPosition();
        f.call(std::string("SoutiQ.") + t.press);
        EXPECT_TRUE(f.shown("White"));
        EXPECT_TRUE(f.shown("OnOneD"));
        f.wait(0.25);
        EXPECT_TRUE(f.shown("SoutiDis"));
        EXPECT_EQ(f.obj("Rig").localPosition(), rest);
        f.wait(0.1);  // 0.35 s: the display has closed and the shake has begun
        EXPECT_FALSE(f.shown("SoutiDis"));
        EXPECT_FALSE(f.shown("OnOneD"));
        EXPECT_NE(f.obj("Rig").localPosition(), rest);
        const Vec3 shaken = f.obj("Rig").localPosition();
        // The shake may move the rig by at most 0.1 on each of these axes.
        EXPECT_LE(std::abs(shaken.x - rest.x), 0.1f);
        EXPECT_LE(std::abs(shaken.y - rest.y), 0.1f);
        f.wait(1.9);  // 2.25 s: the ghost is still there
        EXPECT_TRUE(f.shown(t.ghost));
        f.wait(0.1);  // 2.35 s
        EXPECT_FALSE(f.shown(t.ghost));
        EXPECT_TRUE(f.shown(t.shownAtTheEnd));
        EXPECT_FALSE(f.shown("White"));
        // A few more frames let the shake finish and put the rig back, since 2.35 s is barely past
        // its end.
        f.frames(3);
        EXPECT_EQ(f.obj("Rig").localPosition(), rest) << "the shake ends after 2 s";
        std::vector<test::TimedSound> sounds;
        // Other behaviours may play sounds in the same span, so only those of the device are kept
        // for the comparison.
        for (const auto& s : test::soundsSince(f, pressed))
            if (s.sound.rfind("SoutiQ.", 0) == 0) sounds.push_back(s);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0], (test::TimedSound{"SoutiQ.se1", 0}));
        EXPECT_EQ(sounds[1].sound, "SoutiQ.se2");
        // The sound comes from a delayed call, so its time may be off by up to a sixtieth of a
        // second, while the click of the press is expected at exactly 0.
        EXPECT_NEAR(sounds[1].at, 0.3, 1.0 / 60);
    }
}

}  // namespace
}  // namespace se
