#pragma once
// The names of one scene's tables (materials, sprites, clips, sounds), each indexed once per
// scene, so that building and binding look every name up in one step.

#include "engine/content/scene_def.h"
#include "platform/name_index.h"

namespace se {

struct SceneNames {
    explicit SceneNames(const content::SceneDef& def)
        : materials(def.materials), sprites(def.sprites), clips(def.clips), sounds(def.sounds) {}
    NameIndex materials, sprites, clips, sounds;
};

}  // namespace se
