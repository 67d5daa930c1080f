#include "game/inventory/chain_one.h"

namespace se {

ChainOne::ChainOne(Item& item) : ItemPart(item) {}

}  // namespace se
