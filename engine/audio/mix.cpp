/*
 * Turns the mixer's settings into target gains and moves levels towards them by elapsed time, so
 * the speed of a change does not depend on the frame rate.
 */
#include "engine/audio/mix.h"

#include <algorithm>
#include <cmath>

namespace se {

float gainOfDecibels(float db, float floorDb) {
    // Written as a negation so that NaN counts as silence too.
    if (!(db > floorDb)) return 0.0f;
    return std::clamp(std::pow(10.0f, db / 20.0f), 0.0f, 1.0f);
}

BusGains busGains(const MixInputs& in) {
    if (in.muted || in.adOnScreen) return {0, 0};
    BusGains g;
    // The floor of -1000 only keeps the duck itself from counting as silence; -10 dB multiplies
    // the music by about 0.32.
    g.music = gainOfDecibels(in.musicDb, in.musicFloorDb) *
              (in.dialogue ? gainOfDecibels(kDuckDb, -1000) : 1.0f);
    g.effects = gainOfDecibels(in.effectsDb, in.effectsFloorDb);
    return g;
}

float Ramp::step(float target, double dt) {
    const float most = static_cast<float>(std::max(0.0, dt) / kBusRampSeconds);
    value_ += std::clamp(target - value_, -most, most);
    return value_;
}

void MusicFader::step(double dt) {
    const float delta = static_cast<float>(std::max(0.0, dt) / kCrossfadeSeconds);
    // A track wanted again while fading out keeps its weight and rises from there.
    if (!wanted_.empty()) weights_.try_emplace(wanted_, 0.0f);
    for (auto it = weights_.begin(); it != weights_.end();) {
        float& w = it->second;
        w = std::clamp(w + (it->first == wanted_ ? delta : -delta), 0.0f, 1.0f);
        if (w <= 0 && it->first != wanted_)
            it = weights_.erase(it);
        else
            ++it;
    }
}

}  // namespace se
