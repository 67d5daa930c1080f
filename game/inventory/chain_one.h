#pragma once
// The first item chain, from the chalk box to the clay hand.

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/inventory/act_runner.h"

namespace se {

class ChainOne final : public ItemPart {
  public:
    explicit ChainOne(Item& item);

  private:
    ActRunner acts_{item};
};

}  // namespace se
