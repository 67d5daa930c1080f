#include "game/puzzles/en_q.h"

namespace se {

namespace {

using namespace verb;

// The pencil leaves the inventory (it stands in slot 2), but its selection flag in the game
// manager stays as it was. No cut-scene and no camera change.
// clang-format off
constexpr Change kSolve[] = {
    hide("WhiteTwo"), hide("EnI"), hide("EnS"), hide("EnDis"),
    hitBoxOn("EnB"),
    play("Huta", "EnHA"),
    hide("EnClear"),
    logLine("true"), sound("se1"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}};

}  // namespace

EnQ::EnQ() : LampLock(lampLock(LampLockId::En), kCues) {}

}  // namespace se
