#pragma once
// The saved keys, their load operations and the data reset.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class ProgressKeys final : public ItemPart {
public:
    explicit ProgressKeys(Item& item);
};

}  // namespace se
