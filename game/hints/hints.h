#pragma once
// Choosing the hint of the first missing milestone.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Hints final : public ItemPart {
public:
    explicit Hints(Item& item);
};

}  // namespace se
