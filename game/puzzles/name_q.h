#pragma once
// `NameQ`: the five name plates; the solve animates a pair of eyes and then a hand.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class NameQ final : public LampLock, public NameStates {
  public:
    static constexpr const char* kType = "NameQ";
    NameQ();
    const char* typeName() const override { return kType; }
};

}  // namespace se
