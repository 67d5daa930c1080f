#include "game/puzzles/kenban_q.h"

namespace se {

namespace {

using namespace verb;

// clang-format off
constexpr Change kSolve[] = {
    call("KenbanOn"),
    show("White"), show("ToiletFrontBox"), hide("ToiletOD"),
    play("Nan", "GNanA"),
    after("DOp", 1),
    logLine("true"), sound("se1"),
};
// The camera goes to the upper hall as the toilet door opens.
constexpr Change kDOp[] = {
    camera({-2.77f, 15.69f, -34.16f}, {0, 0, 0}),
    hide("NankinG"),
    play("TDoor", "TDoorA"),
    show("DoorB"), show("Right"), show("Left"), show("ToiletD"),
    hide("White"),
    sound("se2"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}, {"DOp", kDOp}};

}  // namespace

KenbanQ::KenbanQ() : LampLock(lampLock(LampLockId::Kenban), kCues) {}

}  // namespace se
