#include "game/puzzles/kinko_q.h"

namespace se {

namespace {

using namespace verb;

using SafeFlags = std::array<int, 4>;  // Z, O, T, Th
constexpr SafeFlags kReset = {0, 0, 0, 0};

struct SafeButton {
    const char* op;
    const char* button;  // carries its own press animation
    const char* clip;
    SafeFlags when;  // all must hold
    bool opens;      // if it holds: the safe opens
    SafeFlags then;  // if it holds and the safe does not open
    SafeFlags otherwise;
};

// Button two never resets: pressed anywhere in the sequence it only sets T.
// clang-format off
constexpr std::array<SafeButton, 4> kButtons = {{
    // operation          button   clip        when: Z  O  T  Th  opens  then                         otherwise
    {"PushButtonTwo",   "Two",   "STwoA",   {1, 1, 1, 1}, true,  {},                           {kKeep, kKeep, 1, kKeep}},
    {"PushButtonThree", "Three", "SThreeA", {0, 0, 1, 0}, false, {kKeep, kKeep, kKeep, 1},     kReset},
    {"PushButtonZero",  "Zero",  "SZeroA",  {0, 0, 1, 1}, false, {1, kKeep, kKeep, kKeep},     kReset},
    {"PushButtonOne",   "One",   "SOneA",   {1, 0, 1, 1}, false, {kKeep, 1, kKeep, kKeep},     kReset},
}};

constexpr Change kOpen[] = {
    play("Two", "STwoA"), show("White"),
    after("KOp", 0.3),
    logLine("OK"), sound("se"),
};
// The camera goes to the opened safe's viewpoint as its door swings open.
constexpr Change kKOp[] = {
    camera({-0.877f, 12.63f, -25.554f}, {0, 0, 0}),
    hide("Quiz"),
    play("KinB", "KinkoA"),
    after("SouOp", 0.5),
    sound("se1"),
};
constexpr Change kSouOp[] = {
    hide("KinkoBox"), show("KinkoOpBox"), hitBoxOn("Souti"), hide("White"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kOpen}, {"KOp", kKOp}, {"SouOp", kSouOp}};

}  // namespace

KinkoQ::KinkoQ() : cues_(cueHost(), kCues), se_(cues_.sound("se")) {
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
        buttons_[b] = {&cues_.object(kButtons[b].button), &cues_.clip(kButtons[b].clip)};
        op(kButtons[b].op, [this, b] { press(b); });
    }
}

void KinkoQ::press(std::size_t button) {
    const SafeButton& row = kButtons[button];
    const PressFlags<4> flags = {&Z, &O, &T, &Th};
    if (meets(flags, row.when)) {
        // The flags stay at 1 after opening; a further completing press opens it again.
        if (row.opens) return cues_.run(0);
        assign(flags, row.then);
    } else {
        assign(flags, row.otherwise);
    }
    buttons_[button].button->play(*buttons_[button].clip);
    se_.play();
}

}  // namespace se
