#pragma once
// The content lint: builds the scene headless, walks every viewpoint of the navigation tree, and
// checks at each that what a player must tap there can be tapped by a finger. Problems are printed
// one per line, with the viewpoint and the object they concern.

#include <iosfwd>

#include "engine/content/scene_def.h"
#include "platform/behaviour_types.h"

namespace se {

// The smallest side, in pixels of the 1080 x 1920 reference screen, of anything a finger taps.
inline constexpr float kFingerPixels = 132;

// Returns 2 when there was any problem (every one printed to `out`), 0 otherwise.
int runLint(const content::SceneDef& def, const BehaviourTypes& types, std::ostream& out);

}  // namespace se
