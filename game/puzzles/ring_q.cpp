#include "game/puzzles/ring_q.h"

#include <string>

#include "game/puzzles/ring_table.h"

namespace se {

namespace {

using namespace verb;
using namespace rings;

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
