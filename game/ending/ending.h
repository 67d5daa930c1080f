#pragma once
// The ending: two timed runs of dialogue lines around a conversation the player taps through,
// and the last screen filmed by the ending camera. Using the soul on the wrestler starts it by
// scheduling the first step, `EIti`; nothing of it is saved.

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/flow/scene_tables.h"

namespace se {

class Ending final : public ItemPart {
  public:
    explicit Ending(Item& item);

    void PushButtonBCKaiwa() { conversation_.tap(); }

  private:
    TableBinding binding_;
    CutScene chain_;
    CounterTaps conversation_;
};

}  // namespace se
