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

// How much of the night's ambient light reaches a surface, as the surface shader has it: the
// rest of the picture's light is the lamps' and the moon's.
inline constexpr float kAmbientShare = 0.6f;

struct MeterLight {
    glm::vec4 pos, dir, color;  // packed as the surface shader takes them
};

// What takes light away in a room, as the surface shader has it: the crease toward the room's
// floor, ceiling and corners (with no room, none) and the contact shade at the foot of each piece
// of furniture standing in view.
struct MeterShade {
    bool inRoom = false;
    glm::vec3 roomLo{0}, roomHi{0};
    struct Box {
        glm::vec3 lo, hi;
    };
    std::vector<Box> furniture;
};

// The share of the room's light that reaches the point p with the normal n (1 in the open, less
// in a corner, under a desk or in front of a locker).
float occlusionAt(const MeterShade& shade, glm::vec3 p, glm::vec3 n);

// The mean linear luminance a grid of rays sees; `background` where a ray meets nothing. A
// directional light reaches a point only through the `panes`; the `shade` darkens as it does on
// screen, so a view full of dark corners is exposed for what it shows.
float meteredLuminance(const ViewCamera& cam, const std::vector<MeterSurface>& surfaces,
                       const std::vector<MeterLight>& lights, const std::vector<WindowPane>& panes,
                       glm::vec3 ambient, float background, const MeterShade& shade = {});

// The exposure for a metered luminance: `compensation` times what brings the meter to `key`,
// within [least, most] times the compensation.
float meteredExposure(float metered, float key, float compensation, float least, float most);

}  // namespace se
