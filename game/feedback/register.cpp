/*
 * Adds the feedback behaviour to the table of types.
 */
#include "game/feedback/register.h"

#include "game/feedback/feedback.h"

namespace se {

void registerFeedbackBehaviours(BehaviourTypes& types) {
    types.add<Feedback>();
}

}  // namespace se
