#pragma once
// `NankinQF`: the inert twin of the number padlock, in place until the staff-room door opens.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class NankinQF final : public LampLock, public NankinStates {
  public:
    static constexpr const char* kType = "NankinQF";
    // An inert twin checks the same solution, and a match only writes "true" to the log.
    NankinQF() : LampLock(lampLock(LampLockId::Nankin), {}) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
