#include "game/flow/menu.h"

namespace se {

Menu::Menu(Item& item) : ItemPart(item) {}

}  // namespace se
