#pragma once
// The ending: the closing dialogue, the conversation and the last screen.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Ending final : public ItemPart {
  public:
    explicit Ending(Item& item);

  private:
    StepId EIti_{};
};

}  // namespace se
