#include "game/navigation/props.h"

namespace se {

Props::Props(move& owner) : MovePart(owner) {}

}  // namespace se
