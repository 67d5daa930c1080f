// The finger rings: the working rings solve only on the press that puts the last ring in place.

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "game/puzzles/ring_table.h"
#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// The three extra objects start hidden, so a test that finds them shown knows the puzzle did it.
std::string ringScene() {
    return test::sceneText(R"({"name": "Rings", "behaviours": [{"type": "RingQ"}]},
        {"name": "White", "shown": false}, {"name": "Black", "shown": false}, {"name": "HagasiOn", "shown": false})");
}

// Only the turn about x varies between ring poses; y and z are expected to be 0.
void expectAt(test::Fixture& f, const std::string& ring, Vec3 position, float eulerX) {
    const Vec3 p = f.obj(ring).position();
    EXPECT_NEAR(p.x, position.x, 1e-4) << ring;
    EXPECT_NEAR(p.y, position.y, 1e-4) << ring;
    EXPECT_NEAR(p.z, position.z, 1e-4) << ring;
    EXPECT_TRUE(sameRotation(f.obj(ring).euler(), {eulerX, 0, 0})) << ring;
}

// `solving` holds zero-based indexes into `presses`: {1} means the second press solves, and an
// empty list means none does.
struct RingCase {
    const char* what;
    std::vector<std::string> presses;
    std::vector<std::size_t> solving;  // the presses that solve
};

TEST(Rings, OnlyThePressThatPutsTheLastRingInPlaceSolves) {
    // The first row needs no press for the centre hand, so its ring counts as in place from the
    // start. The second row shows the other side: CNaka takes that ring away, LKoyu at index 2
    // therefore does not solve, and CHito at index 3 brings it back and does.
    const RingCase cases[] = {
        {"from the start, right middle then left little", {"RNaka", "LKoyu"}, {1}},
        {"the centre ring away and back", {"RNaka", "CNaka", "LKoyu", "CHito"}, {3}},
        {"a ring pressed where it already is", {"RNaka", "LKoyu", "LKoyu", "RNaka"}, {1}},
        {"a non-target finger clears its hand", {"RNaka", "RHito", "LKoyu", "RNaka"}, {3}},
        {"leaving the solution and coming back", {"RNaka", "LKoyu", "LKusu", "LKoyu"}, {1, 3}},
        {"the inert rings never solve", {"RNakaF", "LKoyuF", "CHitoF"}, {}},
        {"nor do they count for the working rings", {"RNaka", "LKoyuF"}, {}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::Fixture f{ringScene()};
        for (std::size_t p = 0; p < c.presses.size(); ++p) {
            f.call("RingQ.PushButton" + c.presses[p]);
            const bool solves = std::find(c.solving.begin(), c.solving.end(), p) != c.solving.end();
            // A solving press plays se1 instead of se, not as well as it, so exactly one sound is
            // expected each time. Repeating a press on a solved puzzle gives the plain se again.
            EXPECT_EQ(f.takeSounds(), std::vector<std::string>{solves ? "RingQ.se1" : "RingQ.se"})
                << c.presses[p];
        }
        // Each solve logs one line, so the row with {1, 3} must leave two.
        EXPECT_EQ(test::infoLines(f).size(), c.solving.size());
        EXPECT_EQ(f.shown("White"), !c.solving.empty());
    }
}

// Every finger button of every hand, working and inert, against the puzzle's table of poses.
TEST(Rings, AFingerButtonMovesItsHandsRingToTheFingersPose) {
    using namespace rings;
    // h picks the hand and also that hand's entry in finger.z; x is the same for every pose, and y
    // and the turn depend on the finger alone.
    for (std::size_t h = 0; h < kHands.size(); ++h) {
        const RingHand& hand = kHands[h];
        for (const FingerPose& finger : kFingers) {
            SCOPED_TRACE(std::string(hand.letter) + finger.finger);
            // A new scene for every hand and finger keeps the working ring at the origin, which
            // the check after the inert press relies on.
            test::Fixture f{ringScene()};
            const Vec3 at{kRingX, finger.y, finger.z[h]};
            // The inert button has to come first: once the working button has moved hand.ring,
            // nothing would show that the inert one leaves it alone.
            f.call(std::string("RingQ.PushButton") + hand.letter + finger.finger + "F");
            expectAt(f, hand.inertRing, at, finger.eulerX);
            expectAt(f, hand.ring, {0, 0, 0}, 0);  // the working ring stays where it was
            f.call(std::string("RingQ.PushButton") + hand.letter + finger.finger);
            expectAt(f, hand.ring, at, finger.eulerX);
        }
    }
}

TEST(Rings, TheSolveRemovesTheHandsAndShowsWhatTheyHeld) {
    test::Fixture f{ringScene()};
    f.call("RingQ.PushButtonRNaka");
    f.frames(1);
    const double pressed = f.rt().time();
    f.call("RingQ.PushButtonLKoyu");
    EXPECT_TRUE(f.shown("White"));
    EXPECT_TRUE(f.shown("Black"));
    // ToiletD goes on the press itself, while the hands wait for the first delayed call.
    EXPECT_FALSE(f.shown("ToiletD"));
    // The first call, 1.1 s after the press, moves the camera and swaps the hands for HagasiOn
    // while White is still up.
    f.rt().runToNextCall();
    EXPECT_NEAR(f.rt().time() - pressed, 1.1, 1e-6);
    test::expectPose(f, {{2.873f, 13.697f, -10.871f}, {30.77f, 90, 0}});
    for (const char* gone :
         {"RHandBox", "CHandBox", "LHandBox", "RingR", "RingC", "RingL", "Hand", "HandRQ"})
        EXPECT_FALSE(f.shown(gone)) << gone;
    EXPECT_TRUE(f.shown("HagasiOn"));
    EXPECT_TRUE(f.shown("White"));
    // The second call, at 3.0 s, takes White and Black away and must be the last one pending.
    f.rt().runToNextCall();
    EXPECT_NEAR(f.rt().time() - pressed, 3.0, 1e-6);
    EXPECT_FALSE(f.shown("White"));
    EXPECT_FALSE(f.shown("Black"));
    EXPECT_TRUE(f.rt().pendingCalls().empty());
}

}  // namespace
}  // namespace se
