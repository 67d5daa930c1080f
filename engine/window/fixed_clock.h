#pragma once
// The game's clock in fixed steps: real time is gathered and paid out in whole steps, so a story
// plays at the same speed on a fast desktop and a slow phone. A slow frame is caught up by running
// several steps at once, up to a limit; time beyond it (a dragged window, a debugger stop) is let
// go, so a stall is not a jump in the story.

namespace se {

class FixedClock {
  public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMostStepsPerFrame = 15;  // a quarter of a second caught up at most

    // The first frame runs one step, as the game starts one step in.
    FixedClock() = default;
    // Adds `seconds` of real time and returns how many steps of kStep are now due.
    int advance(double seconds);
    // How long until the next step is due.
    double untilNextStep() const { return kStep - banked_; }

  private:
    double banked_ = kStep;
};

}  // namespace se
