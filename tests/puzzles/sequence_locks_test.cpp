// The safe and the portrait: locks that open on a sequence of presses.

#include <gtest/gtest.h>

#include "game/puzzles/kinko_q.h"
#include "game/puzzles/nigaoe_q.h"
#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// The first four clips belong to the buttons and KinkoA to the door, so one list can read back
// both kinds of object.
const test::ClipMarks kSafeClips{{"SZeroA", "SOneA", "STwoA", "SThreeA", "KinkoA"}};
// Indexed by the digit pressed, which lets the cases below write a sequence as plain numbers.
const char* kSafeButtons[] = {"Zero", "One", "Two", "Three"};

// Souti starts with its collider off and the other two objects hidden, so the opening test can see
// each of them change.
std::string safeScene() {
    return test::sceneText(R"({"name": "Safe", "behaviours": [{"type": "KinkoQ"}]},
        {"name": "White", "shown": false}, {"name": "KinkoOpBox", "shown": false},
        {"name": "Souti", "collider": {"enabled": false}})",
                           kSafeClips.json());
}

// `flags` is compared with the behaviour's own fields once the whole sequence has been pressed, so
// it shows progress that nothing in the scene reveals.
struct SafeCase {
    std::vector<int> presses;
    std::array<int, 4> flags;  // Z, O, T, Th after the presses
    bool opens;                // on the last press
};

TEST(Safe, PressSequencesSetTheFlagsByTheTableAndOpenOnTwoThreeZeroOneTwo) {
    // The first row leaves all four flags at 1, so opening does not clear them. Repeats are not
    // treated alike: another two keeps T and the rest of the progress, while a second one or a
    // second three sets everything back to 0.
    const SafeCase cases[] = {
        {{2, 3, 0, 1, 2}, {1, 1, 1, 1}, true},
        {{2, 3, 2, 0, 1, 2}, {1, 1, 1, 1}, true},   // the extra two changes nothing
        {{3}, {0, 0, 0, 0}, false},                 // three first resets
        {{2, 0}, {0, 0, 0, 0}, false},              // zero before three resets
        {{2, 3, 0, 1, 1}, {0, 0, 0, 0}, false},     // the second one finds O = 1
        {{2, 3, 0, 1, 1, 2}, {0, 0, 1, 0}, false},  // after which two only sets T
        {{2, 2, 2}, {0, 0, 1, 0}, false},
        {{2, 3, 0, 3}, {0, 0, 0, 0}, false},
    };
    for (const SafeCase& c : cases) {
        test::Fixture f{safeScene()};
        std::string trace;
        // The digits become the trace text, such as "2 3 0 1 2 ", so a failure names its row.
        for (int p : c.presses) trace += std::to_string(p) + " ";
        SCOPED_TRACE(trace);
        for (int p : c.presses) {
            f.call(std::string("KinkoQ.PushButton") + kSafeButtons[p]);
            // Every press, also one that resets, animates its own button and sounds.
            EXPECT_EQ(kSafeClips.take(f, kSafeButtons[p]),
                      std::string("S") + kSafeButtons[p] + "A");
            // This holds for the opening press too, because the opening sound se1 follows only 0.3
            // s later.
            EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"KinkoQ.se"});
        }
        auto& safe = f.behaviour<KinkoQ>();
        EXPECT_EQ((std::array<int, 4>{safe.Z, safe.O, safe.T, safe.Th}), c.flags);
        // "OK" must be logged exactly once by an opening row and not at all by the others.
        EXPECT_EQ(test::infoLines(f),
                  c.opens ? std::vector<std::string>{"OK"} : std::vector<std::string>{});
        EXPECT_EQ(f.shown("White"), c.opens);
    }
}

TEST(Safe, OpeningMovesTheCameraSwingsTheDoorAndFreesTheDevice) {
    test::Fixture f{safeScene()};
    // These four presses leave the safe one two short of opening.
    for (const char* b : {"Two", "Three", "Zero", "One"})
        f.call(std::string("KinkoQ.PushButton") + b);
    // Without a frame in between, the sounds of the first four presses would carry the same time
    // as the last one and fall inside the measured window.
    f.frames(1);
    const double pressed = f.rt().time();
    f.call("KinkoQ.PushButtonTwo");
    test::runAllCalls(f);
    EXPECT_EQ(test::soundsSince(f, pressed),
              (std::vector<test::TimedSound>{{"KinkoQ.se", 0}, {"KinkoQ.se1", 0.3}}));
    test::expectPose(f, {{-0.877f, 12.63f, -25.554f}, {0, 0, 0}});
    EXPECT_FALSE(f.shown("Quiz"));
    // The door's clip is read from KinB, not from a button, and only after runAllCalls has played
    // the opening through.
    EXPECT_EQ(kSafeClips.take(f, "KinB"), "KinkoA");
    EXPECT_FALSE(f.shown("KinkoBox"));
    EXPECT_TRUE(f.shown("KinkoOpBox"));
    EXPECT_TRUE(f.obj("Souti").colliderEnabled());
    EXPECT_FALSE(f.shown("White"));
}

// The three eye clips are read from LEye, CEye and REye, and DTanceA from the drawer object
// DTance.
const test::ClipMarks kEyeClips{{"LeftEyeA", "CenterEyeA", "RightEyeA", "DTanceA"}};

std::string portraitScene() {
    return test::sceneText(R"({"name": "Portrait", "behaviours": [{"type": "NigaoeQ"}]},
        {"name": "White", "shown": false}, {"name": "DTanceCBox", "shown": false}, {"name": "Handle", "shown": false})",
                           kEyeClips.json());
}

// One letter of `presses` is one press; `progress` holds the counters left after the last of them.
struct PortraitCase {
    std::string presses;          // L, C, R
    std::array<int, 3> progress;  // L, C, R after the presses
    bool opens;
};

TEST(Portrait, EyeSequencesFollowTheTableAndOpenOnRightCentreCentreLeftLeft) {
    // In "RCCLL" the right eye sets R to 1, the two centres bring C to 2 and the first left sets L
    // to 1. The second left opens and leaves the counters as they are, hence {1, 2, 1}. In "RCL"
    // the left eye comes one centre too early and clears everything. The stray centre in "CRCCLL"
    // does no harm, because the right eye after it starts the count again.
    const PortraitCase cases[] = {
        {"RCCLL", {1, 2, 1}, true},     {"RCCC", {0, 0, 0}, false},  // the third centre finds C = 2
        {"LL", {0, 0, 0}, false},                                    // resets twice
        {"RCCR", {0, 0, 1}, false},  // the right eye always starts afresh
        {"RCCLRCCLL", {1, 2, 1}, true}, {"RCL", {0, 0, 0}, false},  {"CRCCLL", {1, 2, 1}, true},
    };
    for (const PortraitCase& c : cases) {
        SCOPED_TRACE(c.presses);
        test::Fixture f{portraitScene()};
        for (char p : c.presses) {
            // The letter gives both names: L presses PushButtonLeft and expects LeftEyeA on the
            // object LEye.
            const std::string eye = p == 'L' ? "Left" : p == 'C' ? "Center" : "Right";
            f.call("NigaoeQ.PushButton" + eye);
            EXPECT_EQ(kEyeClips.take(f, std::string(1, p) + "Eye"), eye + "EyeA");
            EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"NigaoeQ.se"});
        }
        auto& portrait = f.behaviour<NigaoeQ>();
        EXPECT_EQ((std::array<int, 3>{portrait.L, portrait.C, portrait.R}), c.progress);
        EXPECT_EQ(test::infoLines(f),
                  c.opens ? std::vector<std::string>{"true"} : std::vector<std::string>{});
        // No delayed call is run here, so DTanceCBox has to appear on the opening press itself.
        EXPECT_EQ(f.shown("DTanceCBox"), c.opens);
    }
}

TEST(Portrait, OpeningShowsTheHandleInTheLowerDrawer) {
    test::Fixture f{portraitScene()};
    // One left short of the full sequence, so the timed press below is the one that opens.
    for (const char* e : {"Right", "Center", "Center", "Left"})
        f.call(std::string("NigaoeQ.PushButton") + e);
    f.frames(1);
    const double pressed = f.rt().time();
    f.call("NigaoeQ.PushButtonLeft");
    // White and DTanceBox change on the press; the camera, EyeG and Handle are checked only once
    // the delayed calls have run.
    EXPECT_TRUE(f.shown("White"));
    EXPECT_FALSE(f.shown("DTanceBox"));
    test::runAllCalls(f);
    EXPECT_EQ(test::soundsSince(f, pressed),
              (std::vector<test::TimedSound>{{"NigaoeQ.se", 0}, {"NigaoeQ.se1", 1.5}}));
    test::expectPose(f, {{-5.54f, 8.9f, -43.19f}, {42.79f, 180, 0}});
    EXPECT_FALSE(f.shown("EyeG"));
    EXPECT_TRUE(f.shown("Handle"));
    EXPECT_EQ(kEyeClips.take(f, "DTance"), "DTanceA");
    EXPECT_FALSE(f.shown("White"));
}

}  // namespace
}  // namespace se
