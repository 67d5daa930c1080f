#include "game/flow/title_opening.h"

namespace se {

TitleOpening::TitleOpening(Item& item) : ItemPart(item) {}

}  // namespace se
