#include "game/inventory/inventory.h"

namespace se {

Inventory::Inventory(Item& item) : ItemPart(item) {}

}  // namespace se
