#pragma once
// `CaseQ`: the six lamps on the case in the staff room; the solve opens the case.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class CaseQ final : public LampLock, public CaseStates {
  public:
    static constexpr const char* kType = "CaseQ";
    CaseQ();
    const char* typeName() const override { return kType; }
};

}  // namespace se
