#pragma once
// The game manager's share of rock-paper-scissors: the hand, the challenge and the answer.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Janken final : public ItemPart {
  public:
    explicit Janken(Item& item);
};

}  // namespace se
