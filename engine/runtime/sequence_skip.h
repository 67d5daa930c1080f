#pragma once
// Skipping a timed sequence (the opening's stretches, a chain's cut-scene, the stone hand, the
// ending's runs). A sequence plays while a step the game scheduled is pending; the skip control
// is offered once one has been pending for a whole second, so a short settle of a drawer or a
// lock never shows it. Skipping plays the same fixed frames the player would have watched, as
// fast as they run: every step, saved key, sound record and log line comes in the same order as
// if watched, and the school ends in the same state. Where the sequence waits for the player (a
// line of dialogue to tap on), the skip stops there: lines advance only by tap.

#include <functional>
#include <optional>

namespace se {

class Runtime;

class SequenceSkip {
  public:
    // How long a sequence plays before the skip control appears.
    static constexpr double kOfferAfter = 1.0;
    // The longest run of frames one skip plays: far beyond the longest sequence (the ending's
    // second run, about a minute), a bound should a step ever schedule itself for ever.
    static constexpr double kLongest = 600;

    // Called after each step of the front-end's loop: tracks how long a sequence has played.
    void watch(const Runtime& rt);
    // Whether the skip control is shown now.
    bool offered() const { return offered_; }
    // Plays frames until no step is pending, or until `hold` says the player must see what came
    // up (a full-screen ad); returns the frames played. Does nothing when no skip is offered.
    int skip(Runtime& rt, const std::function<bool()>& hold = {});

  private:
    std::optional<double> since_;  // the game time since which a step has been pending
    bool offered_ = false;
};

}  // namespace se
