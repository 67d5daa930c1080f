/*
 * Searches a move's sounds for one played by the feedback behaviour; a move without sounds is
 * unanswered.
 */
#include "apps/school-escape/explore_answer_rule.h"

#include <algorithm>

#include "game/feedback/feedback.h"

namespace se {

bool answeredByFeedback(const MoveRecord& record) {
    return std::any_of(record.sounds.begin(), record.sounds.end(),
                       [](const SoundRecord& s) { return s.behaviour == Feedback::kType; });
}

}  // namespace se
