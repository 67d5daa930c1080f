/*
 * Fills one table with the game's behaviour types: three are added directly, and the puzzles,
 * effects, ads and feedback groups each add their own through a function.
 */
#include "game/behaviours.h"

#include "game/ads/register.h"
#include "game/effects/register.h"
#include "game/feedback/register.h"
#include "game/flow/item.h"
#include "game/flow/settings_panel.h"
#include "game/navigation/move.h"
#include "game/puzzles/register.h"

namespace se {

void registerGameBehaviours(BehaviourTypes& types) {
    types.add<Item>();
    types.add<move>();
    types.add<SettingsPanel>();
    registerPuzzlesBehaviours(types);
    registerEffectsBehaviours(types);
    registerAdsBehaviours(types);
    registerFeedbackBehaviours(types);
}

}  // namespace se
