#pragma once
// The windows the moon shines in through. A room's walls let no moonlight through; only what sees
// the moon through a pane is lit by it, so the windows throw their own shapes onto the floor and
// the desks (the mullions and the desks' shadows come from the moon's shadow map). The surface
// shader and the light meter test the same panes.

#include <vector>

#include <glm/glm.hpp>

namespace se {

// A flat rectangle: its centre and its two half-sides.
struct WindowPane {
    glm::vec3 centre{0}, u{0}, v{0};
};

// The pane a box of local bounds [lo, hi] makes under `model`: its thinnest side dropped.
WindowPane paneOfBox(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi);

// How much of a light arriving along `toLight` (pointing from the point toward the light) reaches
// `p` through the panes: 1 straight through one, 0 past them all, soft at the edges, softer the
// farther the pane.
float throughPanes(const std::vector<WindowPane>& panes, glm::vec3 p, glm::vec3 toLight);

// The panes of a room: those within `margin` metres of its box [lo, hi], nearest `eye` first, at
// most `most` of them.
std::vector<WindowPane> panesOfRoom(const std::vector<WindowPane>& panes, glm::vec3 lo,
                                    glm::vec3 hi, float margin, glm::vec3 eye, std::size_t most);

}  // namespace se
