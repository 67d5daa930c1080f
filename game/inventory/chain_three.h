#pragma once
// The third item chain, from the rag to the soul.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class ChainThree final : public ItemPart {
  public:
    explicit ChainThree(Item& item);
};

}  // namespace se
