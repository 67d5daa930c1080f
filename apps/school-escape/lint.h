#pragma once
// The content lint: builds the scene headless, walks every viewpoint of the navigation tree, and
// checks at each that what a player must tap there can be tapped by a finger. Problems are printed
// one per line, with the viewpoint and the object they concern.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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

// One of `count` shares of the viewpoints, so that several lints side by side check them all
// (`school-escape lint --part K/N`): the K-th share holds every N-th viewpoint from the K-th on,
// so that the shares take about as long. What is not drawn per viewpoint (the walks of the
// navigation tree and the strings) is checked once, with the first share. 1/1 is the whole lint.
struct LintPart {
    int index = 1;  // 1 to count
    int count = 1;

    bool holds(int viewpoint) const { return viewpoint % count == index - 1; }
    bool first() const { return index == 1; }
    bool whole() const { return count == 1; }
    std::string text() const { return std::to_string(index) + "/" + std::to_string(count); }
};

// "K/N" with 1 <= K <= N; nothing, with `error` saying why, for anything else.
std::optional<LintPart> parseLintPart(std::string_view text, std::string* error);

// Returns 2 when there was any problem (every one printed to `out`), 0 otherwise.
int runLint(const content::SceneDef& def, const BehaviourTypes& types, std::ostream& out);

}  // namespace se
