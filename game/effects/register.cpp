/*
 * Adds the effects behaviours to the table of types, so each class listed here can be created
 * through that table.
 */
#include "game/effects/register.h"

#include "game/effects/camera_shake.h"
#include "game/effects/effects_option.h"
#include "game/effects/enviroment_controller.h"
#include "game/effects/fade.h"
#include "game/effects/sound_option.h"

namespace se {

void registerEffectsBehaviours(BehaviourTypes& types) {
    types.add<Fade>();
    types.add<CameraShake>();
    types.add<EnviromentController>();
    types.add<SoundOption>();
    types.add<EffectsOption>();
}

}  // namespace se
