#pragma once
// Adds the player's answers to the table of behaviour types.

#include "platform/behaviour_types.h"

namespace se {

void registerFeedbackBehaviours(BehaviourTypes& types);

}  // namespace se
