#pragma once
// The content lint: builds the scene headless, walks every viewpoint of the navigation tree, and
// checks at each that what a player must tap there can be tapped by a finger. Problems are printed
// one per line, with the viewpoint and the object they concern.

#include <iosfwd>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/content/scene_def.h"
#include "engine/runtime/runtime.h"
#include "platform/behaviour_types.h"

namespace se {

// The smallest side, in pixels of the 1080 x 1920 reference screen, of anything a finger taps.
inline constexpr float kFingerPixels = 132;

// Where a finger can tap the target (a button or hit box) as the scene stands: its centre, or when
// that is covered, the middle of a finger-sized square of it that reaches it. Nothing when there
// is none; `whyNot` then says why (hidden, off screen, covered by ...).
std::optional<glm::vec2> fingerPointOf(const Runtime& rt, ObjectId id, std::string* whyNot);

// Returns 2 when there was any problem (every one printed to `out`), 0 otherwise.
int runLint(const content::SceneDef& def, const BehaviourTypes& types, std::ostream& out);

}  // namespace se
