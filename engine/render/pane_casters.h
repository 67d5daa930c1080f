#pragma once
// Which casters the moon's shadow map needs. The moon reaches a room only through its window
// panes (window_panes.h), so what it lights lies on rays that pass through a pane; a caster that
// no such ray comes near can darken nothing the moon lights, and leaving it out of the map
// changes no pixel while sparing its triangles (a room's figures, most of them away from the
// windows' light).

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/window_panes.h"

namespace se {

// Whether a caster within the sphere (`centre`, `radius`) may shadow a point that the light
// arriving along `toLight` (from the point toward the light) reaches through one of `panes`.
// `reach` is how far across the light a shadow lookup reads (its filter, in metres), `farthest`
// the longest way a lit point may lie from its pane (the room's diagonal will do). Errs on the
// side of keeping a caster.
bool mayShadowThroughPanes(const std::vector<WindowPane>& panes, glm::vec3 toLight,
                           glm::vec3 centre, float radius, float reach, float farthest);

}  // namespace se
