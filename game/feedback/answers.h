#pragma once
// The answers the game gives a tap that changes nothing, one row per situation: the line's text
// key (the content's default for the situation) and the sound slot of the answering behaviour.
// A target gets a line of its own from the text "<key>.<target>" where the content has one.

#include <array>
#include <cstddef>

namespace se {

enum class Situation { Locked, NoFit, Spent, InHand, WrongCode, RightCode };

struct AnswerRow {
    Situation situation;
    const char* text;  // the default line
    const char* slot;  // its sound
};

// clang-format off
inline constexpr std::array<AnswerRow, 6> kAnswers = {{
    // situation              text                  slot
    {Situation::Locked,    "answer.locked",    "locked"},
    {Situation::NoFit,     "answer.noFit",     "noFit"},
    {Situation::Spent,     "answer.spent",     "spent"},
    // An item of the bar tapped again while it is already the one in hand.
    {Situation::InHand,    "answer.inHand",    "inHand"},
    {Situation::WrongCode, "answer.wrongCode", "wrongCode"},
    {Situation::RightCode, "answer.rightCode", "rightCode"},
}};
// clang-format on

constexpr bool inSituationOrder() {
    for (std::size_t i = 0; i < kAnswers.size(); ++i)
        if (static_cast<std::size_t>(kAnswers[i].situation) != i) return false;
    return true;
}
static_assert(inSituationOrder(), "one row per situation, in the order of Situation");

constexpr const AnswerRow& answerOf(Situation s) {
    return kAnswers[static_cast<std::size_t>(s)];
}

}  // namespace se
