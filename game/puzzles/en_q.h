#pragma once
// `EnQ`: the twelve lamps on the pencil; the solve uses the pencil up and opens the box lid.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class EnQ final : public LampLock, public EnStates {
  public:
    static constexpr const char* kType = "EnQ";
    EnQ();
    const char* typeName() const override { return kType; }
};

}  // namespace se
