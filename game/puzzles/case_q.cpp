#include "game/puzzles/case_q.h"

namespace se {

namespace {

using namespace verb;

// clang-format off
constexpr Change kSolve[] = {
    hide("CaseBox"), show("CaseOpBox"), hide("CaseM"), show("CaseMH"), show("White"),
    after("CMo", 0.5),
    logLine("true"),
};
// The camera goes to the opened case's viewpoint.
constexpr Change kCMo[] = {
    camera({13.953f, 2.367f, -16.191f}, {23.26f, 90, 0}),
    play("Case", "CaseA"),
    hitBoxOn("Kana"),
    hide("White"),
    sound("se1"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}, {"CMo", kCMo}};

}  // namespace

CaseQ::CaseQ() : LampLock(lampLock(LampLockId::Case), kCues) {}

}  // namespace se
