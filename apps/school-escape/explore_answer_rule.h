#pragma once
// Whether a tap answered the player when it left the game as it was: the explorer reports taps
// that neither change the state nor answer. A sound or line of a behaviour that does something
// is not an answer; only the player's answer layer (game/feedback/) gives one.

#include <functional>

#include "apps/school-escape/explore_player.h"

namespace se {

using AnswerRule = std::function<bool(const MoveRecord&)>;

// The tap played one of the answer layer's sounds.
bool answeredByFeedback(const MoveRecord& record);

}  // namespace se
