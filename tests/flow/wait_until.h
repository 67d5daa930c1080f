#pragma once
// Measuring how long a cut-scene takes to reach a state, frame by frame as the player sees it.

#include <functional>

#include "tests/support/fixture.h"

namespace se::test {

// Runs 1/60 s frames until `reached` holds and returns the seconds that took; a negative value
// when it never held within `limit` seconds.
inline double secondsUntil(Fixture& f, const std::function<bool()>& reached, double limit = 120) {
    const double start = f.rt().time();
    while (!reached()) {
        if (f.rt().time() - start > limit) return -1;
        f.frames(1);
    }
    return f.rt().time() - start;
}

// Half a frame: how closely a step's time can be told apart in 1/60 s frames.
inline constexpr double kHalfFrame = 0.5 / 60.0;

}  // namespace se::test
