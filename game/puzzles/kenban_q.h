#pragma once
// `KenbanQ`: the keyboard padlock's seven lamps; the solve opens the toilet door.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class KenbanQ final : public LampLock, public KenbanStates {
  public:
    static constexpr const char* kType = "KenbanQ";
    KenbanQ();
    const char* typeName() const override { return kType; }
};

}  // namespace se
