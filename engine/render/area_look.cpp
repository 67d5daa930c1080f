/*
 * Walks the scene's areas in order and copies the look of the first box holding the point, faces
 * included; with no match the defaults of AreaLook stand.
 */
#include "engine/render/area_look.h"

namespace se {

AreaLook areaLookAt(const content::SceneDef& def, glm::vec3 p) {
    AreaLook look;
    for (const auto& a : def.areas) {
        if (p.x < a.min.x || p.y < a.min.y || p.z < a.min.z || p.x > a.max.x || p.y > a.max.y ||
            p.z > a.max.z)
            continue;
        // Points into `def`, so the look must not outlive it.
        look.area = &a;
        look.exposure = a.exposure;
        look.fog = {a.fog.r, a.fog.g, a.fog.b};
        look.fogDistance = a.fogDistance;
        look.keyLight = a.keyLight;
        break;
    }
    return look;
}

}  // namespace se
