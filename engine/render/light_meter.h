#pragma once
// A light meter for the camera: a few rays from the eye across the picture, each lit on the CPU
// as the shader would light it (without shadows or patterns), averaged. The exposure of a frame
// follows it, so a close-up of a white plaque under its lamp is not a white sheet and a wide
// dark hall is not black; the same scene always meters the same.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/window_panes.h"
#include "engine/scene/transform.h"

namespace se {

struct MeterSurface {
    glm::mat4 model{1};
    // The box around the surface in its own space: the unit box of a primitive, flat for a
    // plane or a quad, a shape's own bounds.
    glm::vec3 lo{-0.5f}, hi{0.5f};
    glm::vec3 albedo{0.5f};  // linear
    glm::vec3 emissive{0};   // linear
};

struct MeterLight {
    glm::vec4 pos, dir, color;  // packed as the surface shader takes them
};

// The mean linear luminance a grid of rays sees; `background` where a ray meets nothing. A
// directional light reaches a point only through the `panes`.
float meteredLuminance(const ViewCamera& cam, const std::vector<MeterSurface>& surfaces,
                       const std::vector<MeterLight>& lights, const std::vector<WindowPane>& panes,
                       glm::vec3 ambient, float background);

// The exposure for a metered luminance: `compensation` times what brings the meter to `key`,
// within [least, most] times the compensation.
float meteredExposure(float metered, float key, float compensation, float least, float most);

}  // namespace se
