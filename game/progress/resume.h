#pragma once
// Continue: rebuilding the scene stage by stage from the saved keys.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Resume final : public ItemPart {
public:
    explicit Resume(Item& item);
};

}  // namespace se
