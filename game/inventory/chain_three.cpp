#include "game/inventory/chain_three.h"

namespace se {

ChainThree::ChainThree(Item& item) : ItemPart(item) {}

}  // namespace se
