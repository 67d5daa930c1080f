#pragma once
// The item table: picking up, selecting and inspecting the 25 items.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Inventory final : public ItemPart {
public:
    explicit Inventory(Item& item);
};

}  // namespace se
