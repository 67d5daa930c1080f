#include "game/puzzles/ring_q.h"

#include <string>

namespace se {

namespace {

using namespace verb;

enum Finger : std::size_t { Hito, Naka, Kusu, Koyu };

// Where a ring sits on each finger: every pose has x = 3.8917 and the Euler angles (x, 0, 0); the
// finger decides y and the angle, the hand and the finger decide z.
struct FingerPose {
    const char* finger;
    float y;
    float eulerX;
    std::array<float, 3> z;  // right, centre, left hand
};
inline constexpr float kRingX = 3.8917f;
// clang-format off
constexpr std::array<FingerPose, 4> kFingers = {{
    // finger  y         Euler x    z right     z centre    z left
    {"Hito", 13.549f,  -102.98f, {-14.8354f, -10.9067f, -6.751f}},
    {"Naka", 13.4906f, -116.71f, {-14.9622f, -11.0502f, -6.8906f}},
    {"Kusu", 13.4162f, -136.7f,  {-15.0635f, -11.1525f, -6.9795f}},
    {"Koyu", 13.2746f, -144.6f,  {-15.1272f, -11.2134f, -7.0513f}},
}};
// clang-format on

struct RingHand {
    const char* letter;  // in the operation names
    const char* ring;
    const char* inertRing;
    Finger target;
};
constexpr std::array<RingHand, 3> kHands = {{
    {"R", "RingR", "RingRF", Naka},
    {"C", "RingC", "RingCF", Hito},
    {"L", "RingL", "RingLF", Koyu},
}};

// clang-format off
constexpr Change kSolve[] = {
    show("White"), show("Black"), hide("ToiletD"),
    after("HSe", 1.1),
    logLine("true"), sound("se1"),
};
// The hands go and what they held is left behind.
constexpr Change kHSe[] = {
    camera({2.873f, 13.697f, -10.871f}, {30.77f, 90, 0}),
    hide("RHandBox"), hide("CHandBox"), hide("LHandBox"),
    hide("RingR"), hide("RingC"), hide("RingL"), hide("Hand"), hide("HandRQ"),
    show("HagasiOn"),
    after("Bof", 1.9),
};
constexpr Change kBof[] = {hide("White"), hide("Black")};
// clang-format on
constexpr CueList kCues[] = {{nullptr, kSolve}, {"HSe", kHSe}, {"Bof", kBof}};

}  // namespace

RingQ::RingQ() : cues_(cueHost(), kCues), se_(cues_.sound("se")) {
    for (std::size_t h = 0; h < kHands.size(); ++h) {
        rings_[h] = &cues_.object(kHands[h].ring);
        inertRings_[h] = &cues_.object(kHands[h].inertRing);
        for (std::size_t f = 0; f < kFingers.size(); ++f) {
            const std::string name =
                std::string("PushButton") + kHands[h].letter + kFingers[f].finger;
            op(name, [this, h, f] { press(h, f); });
            op(name + "F", [this, h, f] { pressInert(h, f); });
        }
    }
}

void RingQ::start() {
    // The centre ring starts on its index finger; the scene shows it there.
    RNaka = false;
    LKoyu = false;
    CHito = true;
}

void RingQ::moveRing(const SceneObject& ring, std::size_t hand, std::size_t finger) const {
    const FingerPose& pose = kFingers[finger];
    ring.setPosition({kRingX, pose.y, pose.z[hand]});
    ring.setEuler({pose.eulerX, 0, 0});
}

void RingQ::press(std::size_t hand, std::size_t finger) {
    const std::array<Flag*, 3> flags = {&RNaka, &CHito, &LKoyu};
    Flag& onTarget = *flags[hand];
    moveRing(*rings_[hand], hand, finger);
    if (finger != kHands[hand].target) {
        onTarget = false;
        se_.play();
        return;
    }
    // The solve comes only on the press that puts the last of the three rings in place.
    const bool othersInPlace = *flags[(hand + 1) % 3] && *flags[(hand + 2) % 3];
    const bool solves = !onTarget && othersInPlace;
    onTarget = true;
    if (solves)
        cues_.run(0);
    else
        se_.play();
}

void RingQ::pressInert(std::size_t hand, std::size_t finger) {
    moveRing(*inertRings_[hand], hand, finger);
    se_.play();
}

}  // namespace se
