// The game's clock pays real time out in fixed steps: a slow frame is caught up, not played in
// slow motion, and a stall is let go rather than replayed as a jump.

#include <gtest/gtest.h>

#include <vector>

#include "engine/window/fixed_clock.h"

namespace se {
namespace {

constexpr double kStep = FixedClock::kStep;

struct ClockCase {
    const char* what;
    std::vector<double> frames;  // real seconds between turns of the loop, after the first turn
    std::vector<int> steps;      // steps due at each of those turns
};

TEST(FixedClock, PaysRealTimeOutInWholeSteps) {
    const ClockCase cases[] = {
        {"frames of exactly one step", {kStep, kStep, kStep}, {1, 1, 1}},
        {"half steps wait for each other",
         {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {0, 1, 0, 1}},
        {"the remainder of a long frame is kept", {2.5 * kStep, 0.5 * kStep}, {2, 1}},
        {"a slow frame is caught up", {0.2}, {12}},
        {"a stall is caught up to the limit, the rest let go",
         {5.0, kStep / 2},
         {FixedClock::kMostStepsPerFrame, 0}},
        {"a clock that went backwards runs nothing", {-1.0, kStep}, {0, 1}},
    };
    for (const ClockCase& c : cases) {
        FixedClock clock;
        EXPECT_EQ(clock.advance(0), 1) << c.what << ": the first turn runs one step";
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(clock.advance(c.frames[i]), c.steps[i]) << c.what << ", turn " << i + 1;
    }
}

TEST(FixedClock, ASecondOfUnevenFramesIsSixtySteps) {
    // Frames of 7 ms and 13 ms in turn are never whole steps; the game must not drift from real
    // time by rounding each of them.
    FixedClock clock;
    clock.advance(0);
    int steps = 0;
    for (int i = 0; i < 100; ++i) steps += clock.advance(i % 2 ? 0.013 : 0.007);
    EXPECT_EQ(steps, 60);
}

}  // namespace
}  // namespace se
