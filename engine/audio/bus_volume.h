#pragma once
// The music bus follows the mixer parameter "BGMVol", a level in decibels over the range the
// sound panel's slider spans (the parameter's own range in the content). The bottom of the range
// is silence, as a slider pulled all the way down should be.

#include <algorithm>
#include <cmath>

namespace se {

// The gain (0 to 1) of a level in decibels; `floorDb` and below is silence.
inline float gainOfDecibels(float db, float floorDb) {
    if (!(db > floorDb)) return 0.0f;
    return std::clamp(std::pow(10.0f, db / 20.0f), 0.0f, 1.0f);
}

// The mixer's volume scale (0 to 128) of that gain.
inline int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 128.0f));
}

}  // namespace se
