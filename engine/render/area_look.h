#pragma once
// The look of the area the camera stands in: its exposure, fog and key light, and the room box
// the crease occlusion measures against. Outside every area, a neutral look.

#include <glm/glm.hpp>

#include "engine/content/scene_def.h"

namespace se {

struct AreaLook {
    const content::AreaLookDef* area = nullptr;  // null: outside every area
    float exposure = 1;
    glm::vec3 fog{0.02f, 0.025f, 0.05f};  // sRGB
    float fogDistance = 60;
    float keyLight = 0;
};

// The first area whose box holds the point.
AreaLook areaLookAt(const content::SceneDef& def, glm::vec3 point);

}  // namespace se
