#include "game/inventory/chain_two.h"

namespace se {

ChainTwo::ChainTwo(Item& item) : ItemPart(item) {}

}  // namespace se
