#pragma once
// The first item chain, from the chalk box to the clay hand.

#include <span>

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/inventory/act_runner.h"

namespace se {

class ChainOne final : public ItemPart {
  public:
    explicit ChainOne(Item& item);
    // The chain's script, for the tests that check its behaviour against it.
    static std::span<const Act> script();

  private:
    ActRunner acts_{item};
};

}  // namespace se
