#include "game/puzzles/nigaoe_q.h"

namespace se {

namespace {

using namespace verb;

enum Eye : std::size_t { Left, Center, Right };

struct EyeButton {
    const char* op;
    const char* eye;  // carries its own press animation
    const char* clip;
};
constexpr std::array<EyeButton, 3> kEyes = {{
    {"PushButtonLeft", "LEye", "LeftEyeA"},
    {"PushButtonCenter", "CEye", "CenterEyeA"},
    {"PushButtonRight", "REye", "RightEyeA"},
}};
static_assert(kEyes[Right].eye[0] == 'R', "rows follow Eye");

using EyeFlags = std::array<int, 3>;  // L, C, R
constexpr EyeFlags kReset = {0, 0, 0};

// The first row of the pressed eye whose condition holds decides; a press of the right eye always
// starts the sequence afresh.
struct EyeRule {
    Eye eye;
    EyeFlags when;
    bool opens;
    EyeFlags result;
};
// clang-format off
constexpr EyeRule kRules[] = {
    // eye     when: L     C     R      opens  result: L      C      R
    {Right,  {kAny, kAny, kAny},  false, {0,     0,     1}},
    {Center, {0,    0,    1},     false, {kKeep, 1,     kKeep}},
    {Center, {0,    1,    1},     false, {kKeep, 2,     kKeep}},
    {Center, {kAny, kAny, kAny},  false, kReset},
    {Left,   {0,    2,    1},     false, {1,     kKeep, kKeep}},
    {Left,   {1,    2,    1},     true,  {}},
    {Left,   {kAny, kAny, kAny},  false, kReset},
};

constexpr Change kOpen[] = {
    logLine("true"),
    play("LEye", "LeftEyeA"), show("White"), hide("DTanceBox"), show("DTanceCBox"),
    after("BoxOp", 1),
    sound("se"),
};
// The camera goes to the lower drawer's viewpoint as the eyes leave the portrait.
constexpr Change kBoxOp[] = {
    camera({-5.54f, 8.9f, -43.19f}, {42.79f, 180, 0}),
    hide("EyeG"),
    after("BoxA", 0.5),
};
constexpr Change kBoxA[] = {
    show("Handle"), play("DTance", "DTanceA"), hide("White"), sound("se1"),
};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kOpen}, {"BoxOp", kBoxOp}, {"BoxA", kBoxA}};

}  // namespace

NigaoeQ::NigaoeQ() : cues_(cueHost(), kCues), se_(cues_.sound("se")) {
    for (std::size_t e = 0; e < kEyes.size(); ++e) {
        eyes_[e] = {&cues_.object(kEyes[e].eye), &cues_.clip(kEyes[e].clip)};
        op(kEyes[e].op, [this, e] { press(e); });
    }
}

void NigaoeQ::press(std::size_t eye) {
    const PressFlags<3> flags = {&L, &C, &R};
    for (const EyeRule& rule : kRules) {
        if (rule.eye != eye || !meets(flags, rule.when)) continue;
        // The progress stays at (1, 2, 1) after opening; a further press of the left eye opens
        // the drawer again.
        if (rule.opens) return cues_.run(0);
        assign(flags, rule.result);
        break;
    }
    eyes_[eye].eye->play(*eyes_[eye].clip);
    se_.play();
}

}  // namespace se
