#include "game/effects/register.h"

namespace se {

void registerEffectsBehaviours(BehaviourTypes& /*types*/) {}

}  // namespace se
