#include "game/hints/hints.h"

namespace se {

Hints::Hints(Item& item) : ItemPart(item) {}

}  // namespace se
