#include "game/puzzles/janken.h"

namespace se {

Janken::Janken(Item& item) : ItemPart(item) {}

}  // namespace se
