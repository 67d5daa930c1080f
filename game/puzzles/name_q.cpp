#include "game/puzzles/name_q.h"

namespace se {

namespace {

using namespace verb;

// The name panel uses no overlay: the player watches the eyes and then the hand.
// clang-format off
constexpr Change kSolve[] = {
    camera({-12.12f, 2.9f, -18.14f}, {0, -90, 0}),
    hide("RLeftB"),
    logLine("true"),
    after("Maru", 1),
};
constexpr Change kMaru[] = {
    play("LEye", "LEyeA"), play("REye", "REyeA"),
    after("HandC", 1.5),
    sound("se1"),
};
constexpr Change kHandC[] = {
    camera({-12.58f, 2.6f, -18.14f}, {33.25f, -90, 0}),
    after("HOp", 1),
};
constexpr Change kHOp[] = {
    animatorOn("Hand"),
    after("RBox", 1),
};
// The red pen the hand lets go of can now be picked up.
constexpr Change kRBox[] = {
    hitBoxOn("Red"),
};
// clang-format on
constexpr CueList kCues[] = {
    {nullptr, kSolve}, {"Maru", kMaru}, {"HandC", kHandC}, {"HOp", kHOp}, {"RBox", kRBox},
};

}  // namespace

NameQ::NameQ() : LampLock(lampLock(LampLockId::Name), kCues) {}

}  // namespace se
