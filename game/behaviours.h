#pragma once
// Every behaviour type the content may name.

#include "platform/behaviour_types.h"

namespace se {

void registerGameBehaviours(BehaviourTypes& types);

}  // namespace se
