#include "game/puzzles/nankin_q.h"

namespace se {

namespace {

using namespace verb;

// clang-format off
constexpr Change kSolve[] = {
    call("NankinOn"),
    hide("Cas"), show("CasOp"), show("White"),
    play("Kaijyo", "KaijyoA"),
    // The bottles in the case become props of the navigation views.
    hitBoxOn("Cola"), hitBoxOn("Soda"), hitBoxOn("Milk"),
    after("HOp", 0.5),
    logLine("true"), sound("se1"),
};
// The camera goes to the case's viewpoint as its lid opens.
constexpr Change kHOp[] = {
    camera({-4.733f, 3.913f, -43.355f}, {33.08f, 180, 0}),
    play("Huta", "HutaA"),
    hide("White"), hide("Nan"), hide("LockB"), hide("NanK"),
    sound("se2"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}, {"HOp", kHOp}};

}  // namespace

NankinQ::NankinQ() : LampLock(lampLock(LampLockId::Nankin), kCues) {}

}  // namespace se
