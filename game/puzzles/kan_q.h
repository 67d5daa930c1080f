#pragma once
// `KanQ`: the three letter lamps; the solve opens the upper drawer.

#include "game/puzzles/lamp_lock_members.h"

namespace se {

class KanQ final : public LampLock, public KanStates {
  public:
    static constexpr const char* kType = "KanQ";
    KanQ();
    const char* typeName() const override { return kType; }

    // Declared for the content like every working member's solve sound; the letter lock plays none.
    SoundField se1{this, "se1"};
};

}  // namespace se
