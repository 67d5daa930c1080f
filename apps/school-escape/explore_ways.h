#pragma once
// Which taps of the School only walk from one viewpoint to another, for the explorer's views.

#include <functional>

#include "engine/content/scene_def.h"

namespace se {

// The turns of the hall, the operations that enter a close-up and those that its back button
// calls (a wall's return among them), as the navigation tree finds them in the scene. A prop of
// a view (a drawer, a stall door) is not a way: it keeps a state of its own.
std::function<bool(const content::OpName&)> schoolWays(const content::SceneDef& def);

}  // namespace se
