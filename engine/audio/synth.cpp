/*
 * Turns a wave shape, a pitch and a length into 16-bit samples, computing each from its index,
 * scaling it to a fixed level and fading both ends. Only the noise carries state from sample to
 * sample, and it restarts with each call.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLevel = 0.35;  // of full scale: leaves room for several sounds at once
constexpr double kFade = 0.008;  // seconds of fade in and out

}  // namespace

Wave waveNamed(const std::string& n) {
    if (n == "square") return Wave::Square;
    if (n == "triangle") return Wave::Triangle;
    if (n == "noise") return Wave::Noise;
    return Wave::Sine;
}

std::vector<std::int16_t> synthesize(Wave wave, float frequency, float seconds, int rate) {
    const auto n =
        static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * rate)));
    std::vector<std::int16_t> out(n);
    std::uint32_t noise = 0x12345678u;  // the same noise every time: sounds are part of the content
    // At least one sample, so a very low rate cannot make the fades divide by almost nothing.
    const double fadeSamples = std::max(1.0, kFade * rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double phase = std::fmod(t * frequency, 1.0);
        double v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5 ? 0.7 : -0.7;
                break;
            case Wave::Triangle:
                // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = (static_cast<double>(noise) / 4294967295.0) * 2 - 1;
                break;
        }
        const double in = std::min(1.0, static_cast<double>(i) / fadeSamples);
        // Zero on the last sample, as `in` is on the first. Below about 16 ms the two fades
        // overlap and full level is never reached.
        const double outFade = std::min(1.0, static_cast<double>(n - 1 - i) / fadeSamples);
        out[i] = static_cast<std::int16_t>(std::lround(v * kLevel * in * outFade * 32767));
    }
    return out;
}

}  // namespace se
