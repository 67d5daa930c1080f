#pragma once
// The saved keys, their load operations and the data reset.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

struct KeyRow;

class ProgressKeys final : public ItemPart {
  public:
    explicit ProgressKeys(Item& item);

  private:
    // A stored key raises its flag; an absent one leaves the flag as start-up cleared it.
    void load(const KeyRow& row);
    void PushButtonSaku();
};

}  // namespace se
