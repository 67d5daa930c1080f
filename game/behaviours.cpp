#include "game/behaviours.h"

#include "game/flow/item.h"
#include "game/navigation/move.h"

namespace se {

void registerGameBehaviours(BehaviourTypes& types) {
    types.add<Item>();
    types.add<move>();
}

}  // namespace se
