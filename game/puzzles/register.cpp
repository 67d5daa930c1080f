#include "game/puzzles/register.h"

namespace se {

void registerPuzzlesBehaviours(BehaviourTypes& /*types*/) {}

}  // namespace se
