#include "game/ending/ending.h"

namespace se {

Ending::Ending(Item& item) : ItemPart(item) {}

}  // namespace se
