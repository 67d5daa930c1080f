#pragma once
// `KanQF`: the inert twin of the letter lock, in place until the number padlock is solved.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class KanQF final : public LampLock, public KanStates {
  public:
    static constexpr const char* kType = "KanQF";
    // An inert twin checks the same solution, and a match only writes "true" to the log.
    KanQF() : LampLock(lampLock(LampLockId::Kan), {}) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
