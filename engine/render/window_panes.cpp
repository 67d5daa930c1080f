/*
 * Works out how much directional light reaches a point through flat window rectangles. Boxes are
 * first reduced to panes, a room's nearest panes are then selected, and points are tested against
 * them by following the ray toward the light to each pane's plane. No state is kept between calls.
 */
#include "engine/render/window_panes.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

// The moon's edge on the floor: a little soft at the sill, softer across the room.
constexpr float kEdgeAtPane = 0.02f, kEdgePerMetre = 0.015f;

// Needs a < b; the caller's edge width is at least 0.02, which ensures it.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

WindowPane paneOfBox(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 half = (hi - lo) * 0.5f;
    glm::vec3 axis[3];
    // Each scaled column of the matrix is a half-side after the transform, so the thinnest is
    // judged by its transformed size.
    for (int a = 0; a < 3; ++a) axis[a] = glm::vec3(model[a]) * half[a];
    int thin = 0;
    for (int a = 1; a < 3; ++a)
        if (glm::length(axis[a]) < glm::length(axis[thin])) thin = a;
    WindowPane pane;
    pane.centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1));
    pane.u = axis[(thin + 1) % 3];
    pane.v = axis[(thin + 2) % 3];
    return pane;
}

float throughPanes(const std::vector<WindowPane>& panes, glm::vec3 p, glm::vec3 toLight) {
    float lit = 0;
    for (const WindowPane& w : panes) {
        const glm::vec3 n = glm::cross(w.u, w.v);
        // The normal is not unit length, but its scale and sign cancel in `t`. A ray running along
        // the pane never crosses it and is skipped.
        const float facing = glm::dot(toLight, n);
        if (std::abs(facing) < 1e-6f) continue;
        const float t = glm::dot(w.centre - p, n) / facing;
        if (t < -0.05f) continue;  // the pane lies on the far side from the light
        const glm::vec3 q = p + toLight * std::max(t, 0.0f) - w.centre;
        const float lu = glm::length(w.u), lv = glm::length(w.v);
        if (lu <= 0 || lv <= 0) continue;
        // Distances from the centre along each half-side. With `t` at 2 the edge is 0.05, so a
        // half-side of 1 gives full light up to 0.95, half at 1 and none from 1.05.
        const float su = std::abs(glm::dot(q, w.u)) / lu, sv = std::abs(glm::dot(q, w.v)) / lv;
        const float edge = kEdgeAtPane + kEdgePerMetre * std::max(t, 0.0f);
        const float k =
            (1 - smoothstep(lu - edge, lu + edge, su)) * (1 - smoothstep(lv - edge, lv + edge, sv));
        // The largest share counts, not the sum, so overlapping panes cannot exceed 1.
        lit = std::max(lit, k);
    }
    return lit;
}

std::vector<WindowPane> panesOfRoom(const std::vector<WindowPane>& panes, glm::vec3 lo,
                                    glm::vec3 hi, float margin, glm::vec3 eye, std::size_t most) {
    std::vector<std::pair<float, WindowPane>> near;
    for (const WindowPane& w : panes) {
        const glm::vec3 c = w.centre;
        if (glm::any(glm::lessThan(c, lo - margin)) || glm::any(glm::greaterThan(c, hi + margin)))
            continue;
        near.emplace_back(glm::length(c - eye), w);
    }
    // Stable, so panes equally far from the eye keep their given order when the list is cut.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WindowPane> out;
    for (std::size_t i = 0; i < near.size() && i < most; ++i) out.push_back(near[i].second);
    return out;
}

}  // namespace se
