#pragma once
// The rings puzzle's tables: where a ring sits on each finger of each hand, and each hand's rings
// and target finger.

#include <array>
#include <cstddef>

namespace se::rings {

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
inline constexpr std::array<FingerPose, 4> kFingers = {{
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
inline constexpr std::array<RingHand, 3> kHands = {{
    {"R", "RingR", "RingRF", Naka},
    {"C", "RingC", "RingCF", Hito},
    {"L", "RingL", "RingLF", Koyu},
}};

}  // namespace se::rings
