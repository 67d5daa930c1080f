#pragma once
// The in-game menu and its panels, and the way back to the title.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Menu final : public ItemPart {
public:
    explicit Menu(Item& item);
};

}  // namespace se
