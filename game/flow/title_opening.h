#pragma once
// The title screen, the new-game button with its start-again dialog, and the opening chain.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class TitleOpening final : public ItemPart {
public:
    explicit TitleOpening(Item& item);
};

}  // namespace se
