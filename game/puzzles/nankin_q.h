#pragma once
// `NankinQ`: the number padlock on the case, three lamps with a dial each.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class NankinQ final : public LampLock, public NankinStates {
  public:
    static constexpr const char* kType = "NankinQ";
    NankinQ();
    const char* typeName() const override { return kType; }
};

}  // namespace se
