#pragma once

#include "platform/behaviour_types.h"

namespace se {

// Adds the behaviours of this folder to the content's table of types.
void registerPuzzlesBehaviours(BehaviourTypes& types);

}  // namespace se
