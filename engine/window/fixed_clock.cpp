#include "engine/window/fixed_clock.h"

#include <algorithm>

namespace se {

int FixedClock::advance(double seconds) {
    banked_ += std::max(0.0, seconds);
    // A small tolerance so that a frame of exactly one step is not kept waiting for a rounding.
    const int due = static_cast<int>((banked_ + 1e-9) / kStep);
    const int run = std::min(due, kMostStepsPerFrame);
    banked_ = run < due ? 0.0 : std::max(0.0, banked_ - run * kStep);
    return run;
}

}  // namespace se
