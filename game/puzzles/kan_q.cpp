#include "game/puzzles/kan_q.h"

namespace se {

namespace {

using namespace verb;

// clang-format off
constexpr Change kSolve[] = {
    hide("UTan"), show("UtanC"), show("White"),
    after("TUp", 0.3),
    logLine("true"),
};
// The camera goes to the opened drawer's viewpoint, where the clay can be picked up.
constexpr Change kTUp[] = {
    hide("TQuiz"),
    camera({-5.55f, 9.86f, -43.32f}, {37.64f, 180, 0}),
    play("TanU", "UpTanA"),
    hitBoxOn("Nend"),
    hide("White"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}, {"TUp", kTUp}};

}  // namespace

KanQ::KanQ() : LampLock(lampLock(LampLockId::Kan), kCues) {}

}  // namespace se
