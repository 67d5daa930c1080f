#pragma once
// What must hold after every step of random play, whatever was tapped.

#include <set>
#include <string>

#include "engine/runtime/runtime.h"
#include "platform/progress_store.h"

namespace se::test {

class PlayInvariants {
  public:
    PlayInvariants();

    // A new run on a new save.
    void newSave() { previous_.clear(); }
    // Checks the state after a step; `resetRan` says the step ran the data reset. Returns what
    // broke, or an empty string.
    std::string check(const Runtime& rt, const ProgressStore& store, bool resetRan);

  private:
    std::set<std::string> keys_;      // the 42 keys of the game
    std::set<std::string> erasable_;  // the 40 the data reset erases
    std::set<std::string> previous_;  // what the store held after the previous step
};

// What the hit test finds under a finger aimed at `aimed` (which it reported tappable), checked
// just before the tap: the target itself, never anything hidden, not live, or with its hit box
// disabled.
std::string checkHit(const Runtime& rt, ObjectId aimed, ObjectId hit);

}  // namespace se::test
