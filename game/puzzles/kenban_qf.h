#pragma once
// `KenbanQF`: the inert twin of the keyboard padlock, in place until the blue ghost is banished.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class KenbanQF final : public LampLock, public KenbanStates {
  public:
    static constexpr const char* kType = "KenbanQF";
    // An inert twin checks the same solution, and a match only writes "true" to the log.
    KenbanQF() : LampLock(lampLock(LampLockId::Kenban), {}) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
