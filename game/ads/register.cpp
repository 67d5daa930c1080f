#include "game/ads/register.h"

namespace se {

void registerAdsBehaviours(BehaviourTypes& /*types*/) {}

}  // namespace se
