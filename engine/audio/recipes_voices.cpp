// The companions' murmurs and the ghosts' wails: a voice is a buzz through the resonances of a
// throat and mouth (formants), its pitch bending as a "hm?" or a "mm!" does.

#include <algorithm>

#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

struct Vowel {
    double f1, f2, f3;
};
// "a", "o", "u", "e", "i" as a small voice says them.
const Vowel kVowels[] = {
    {800, 1250, 2700}, {550, 950, 2600}, {400, 1000, 2400}, {550, 1900, 2700}, {350, 2300, 3000}};

// A buzz at a pitch that moves from `from` to `to` Hz (with a little waver), through a vowel.
Samples voiced(Rng& rng, double seconds, double from, double to, const Vowel& v, double breath) {
    Samples buzz(samplesOf(seconds));
    double phase = 0;
    const double wobble = rng.between(4.5, 6.5);
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        const double u = static_cast<double>(i) / buzz.size();
        const double curve = u * u * (3 - 2 * u);
        const double f =
            (from + (to - from) * curve) * (1 + 0.012 * std::sin(2 * kPi * wobble * u * seconds));
        phase += f / kRate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        buzz[i] = static_cast<float>(saw + breath * rng.uniform());
    }
    Samples out(buzz.size(), 0.0f);
    const double gains[] = {1.0, 0.7, 0.35};
    const double centres[] = {v.f1, v.f2, v.f3};
    for (int k = 0; k < 3; ++k) {
        Samples b = buzz;
        Biquad::bandpass(centres[k], 6).run(b);
        mixInto(out, b, 0, gains[k]);
    }
    shape(out, 0.03, 0);
    fadeEnds(out, std::min(0.08, seconds / 4));
    return out;
}

}  // namespace

// A companion's non-verbal answer: one or two syllables at the character's pitch; the seed picks
// the vowel and whether the voice rises (asking) or falls (agreeing).
Samples voice(const RecipeInput& p) {
    Rng rng(p.seed + 301);
    Samples out(samplesOf(p.seconds), 0.0f);
    const bool asks = (p.seed / 5) % 2 == 1;
    const int syllables = 1 + (p.seed / 10) % 2;
    const double len = p.seconds / syllables * 0.85;
    for (int s = 0; s < syllables; ++s) {
        const double f = p.frequency * (s == 0 ? 1.0 : 0.9);
        mixInto(out,
                voiced(rng, len, f, asks ? f * 1.35 : f * 0.78, kVowels[(p.seed + s) % 5], 0.15),
                s * p.seconds / syllables, 1);
    }
    return out;
}

// A ghost: a breathy "oo" that glides up and sinks away, with a slow tremble.
Samples ghost(const RecipeInput& p) {
    Rng rng(p.seed + 302);
    const double f = p.frequency;
    Samples out = voiced(rng, p.seconds, f, f * 0.7, kVowels[2], 0.9);
    Samples high = voiced(rng, p.seconds, f * 1.5, f * 1.1, kVowels[1], 1.2);
    mixInto(out, high, 0, 0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / p.seconds;
        out[i] *=
            static_cast<float>((0.75 + 0.25 * std::sin(2 * kPi * 3.1 * t)) * std::sin(kPi * u));
    }
    return out;
}

}  // namespace se::audio
