#pragma once
// The second item chain, from the blue ghost to the art-room door.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class ChainTwo final : public ItemPart {
  public:
    explicit ChainTwo(Item& item);
};

}  // namespace se
