#include "game/navigation/viewpoints.h"

namespace se {

Viewpoints::Viewpoints(move& owner) : MovePart(owner) {}

}  // namespace se
