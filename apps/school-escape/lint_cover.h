#pragma once
// The cover lint: no button, label or text of the screen lies over the middle of a hit box a
// player can tap, or of a drawing that carries a clue, nor over more than a sixth or so of it, in
// the viewpoint as it stands. Clue drawings count where they are large enough to be read and
// nothing stands in front of them. The bars along the top and bottom edges of the screen (the
// inventory bar and its slots, the smart banners' place) frame the picture: the camera poses show
// the school between them, so they are not held to this. The big banner, where its placement's
// object is live, stands over the school and is held to it like any screen element.

#include <functional>
#include <string>

#include "engine/runtime/runtime.h"

namespace se {

// The share of a target's part of the screen one screen element may cover.
inline constexpr float kMostCovered = 0.15f;

// Calls `problem(object, what)` for each hit box or clue drawing covered.
void checkCover(const Runtime& rt,
                const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace se
