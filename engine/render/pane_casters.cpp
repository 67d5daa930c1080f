#include "engine/render/pane_casters.h"

#include <cmath>

namespace se {

namespace {

// The moon's patch on the floor is soft at its edge, the softer the farther it falls from the
// pane. These bound that softness generously (the surface shader's edge is a few centimetres at
// the sill and under two more per metre), so a caster at the very rim of a patch stays in.
constexpr float kEdgeAtPane = 0.1f, kEdgePerMetre = 0.05f;

}  // namespace

bool mayShadowThroughPanes(const std::vector<WindowPane>& panes, glm::vec3 toLight,
                           glm::vec3 centre, float radius, float reach, float farthest) {
    const float edge = kEdgeAtPane + kEdgePerMetre * farthest;
    for (const WindowPane& w : panes) {
        const glm::vec3 n = glm::cross(w.u, w.v);
        const float lu = glm::length(w.u), lv = glm::length(w.v);
        const float nl = glm::length(n);
        if (lu <= 0 || lv <= 0 || nl <= 0) continue;
        const float facing = glm::dot(toLight, n) / nl;
        // Light that grazes a pane lights nothing through it.
        if (std::abs(facing) < 1e-6f) continue;
        // Where the caster's own ray meets the pane's plane. A lit point's ray passes through
        // the pane (widened by its soft edge); the caster shadows it only when the two parallel
        // rays come within the caster's radius and the lookup's reach of each other, which on
        // the plane is that distance over the cosine between the light and the pane.
        const float t = glm::dot(w.centre - centre, n / nl) / facing;
        const glm::vec3 q = centre + toLight * t - w.centre;
        const float slack = edge + (radius + reach) / std::abs(facing);
        if (std::abs(glm::dot(q, w.u)) / lu <= lu + slack &&
            std::abs(glm::dot(q, w.v)) / lv <= lv + slack)
            return true;
    }
    return false;
}

}  // namespace se
