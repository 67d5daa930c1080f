// The game's own moments: picking up, panels, the chimes of a right answer and a reward, the
// three answers to a try that does not work, and the stings of the ending. Bells are struck
// partials; the answers are short and plain so they are told apart at once.

#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

// A note `semitones` above `f`.
double up(double f, double semitones) {
    return f * std::pow(2.0, semitones / 12.0);
}

}  // namespace

Samples pickUp(const RecipeInput& p) {
    Rng rng(p.seed + 401);
    Samples out(samplesOf(p.seconds), 0.0f);
    Samples lift = bandNoise(rng, 0.16, 2200, 1.2);
    shape(lift, 0.06, 0.04);
    mixInto(out, lift, 0, 0.6);
    addBell(out, 0.05, p.frequency, 0.35, 0.2);
    addBell(out, 0.12, up(p.frequency, 7), 0.3, 0.25);
    return out;
}

// A panel sliding open (the pitch rising) or shut (falling): the seed says which.
Samples panel(const RecipeInput& p) {
    Rng rng(p.seed + 402);
    Samples out(samplesOf(p.seconds), 0.0f);
    const bool opens = p.seed % 2 == 0;
    Samples air = noise(rng, p.seconds * 0.7);
    double low = 0, band = 0;
    for (std::size_t i = 0; i < air.size(); ++i) {
        const double u = static_cast<double>(i) / air.size();
        const double f = p.frequency * (opens ? 1 + 2 * u : 3 - 2 * u);
        const double k = 2 * std::sin(kPi * f / kRate);
        low += k * band;
        band += k * (air[i] - low - 0.8 * band);
        air[i] = static_cast<float>(band);
    }
    shape(air, 0.03, p.seconds * 0.2);
    mixInto(out, air, 0, 0.7);
    addPartial(out, opens ? p.seconds * 0.5 : 0.0, up(p.frequency, opens ? 12 : 7), 0.25, 0.06);
    return out;
}

Samples chime(const RecipeInput& p) {
    Samples out(samplesOf(p.seconds), 0.0f);
    addBell(out, 0, p.frequency, 0.5, p.seconds * 0.35);
    addBell(out, 0.09, up(p.frequency, 4), 0.35, p.seconds * 0.3);
    return out;
}

Samples codeRight(const RecipeInput& p) {
    Samples out(samplesOf(p.seconds), 0.0f);
    addBell(out, 0.0, p.frequency, 0.45, 0.4);
    addBell(out, 0.12, up(p.frequency, 4), 0.45, 0.4);
    addBell(out, 0.24, up(p.frequency, 7), 0.5, 0.6);
    return out;
}

Samples reveal(const RecipeInput& p) {
    Rng rng(p.seed + 403);
    Samples out(samplesOf(p.seconds), 0.0f);
    // A shimmer that gathers: many high bells, thickest in the middle.
    for (int i = 0; i < 40; ++i) {
        const double at = p.seconds * 0.7 * std::sqrt(rng.unit());
        const double f = up(p.frequency, 12 * std::floor(rng.between(0, 2.99)) +
                                             (std::vector<double>{0, 4, 7, 11})[i % 4]);
        addBell(out, at, f, 0.1, 0.3);
    }
    addBell(out, p.seconds * 0.6, p.frequency, 0.5, 0.5);
    return out;
}

Samples reward(const RecipeInput& p) {
    Samples out(samplesOf(p.seconds), 0.0f);
    const double steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i) addBell(out, 0.08 * i, up(p.frequency, steps[i]), 0.4, 0.35);
    addBell(out, 0.36, up(p.frequency, 16), 0.3, 0.6);
    return out;
}

Samples locked(const RecipeInput& p) {
    Rng rng(p.seed + 404);
    Samples out(samplesOf(p.seconds), 0.0f);
    // The handle tried twice against its latch.
    for (double at : {0.0, 0.14}) {
        mixInto(out, burst(rng, 0.06, 1300 * p.tone(), 1.5, 0.02), at, 1.2);
        addStrike(out, at, 980 * p.tone(), {1.0, 2.76, 5.40}, 0.5, 0.06);
        mixInto(out, burst(rng, 0.05, 3400 * p.tone(), 2, 0.01), at + 0.02, 0.6);
    }
    return out;
}

Samples noFit(const RecipeInput& p) {
    Rng rng(p.seed + 405);
    Samples out(samplesOf(p.seconds), 0.0f);
    // A dull bonk that sinks: the thing meets its target and will not go in.
    const double f = p.frequency;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += f * (1 - 0.35 * std::min(1.0, t / 0.15)) / kRate;
        out[i] = static_cast<float>(0.5 * std::sin(2 * kPi * phase) * std::exp(-t / 0.09));
    }
    mixInto(out, burst(rng, 0.05, 1200, 1.5, 0.015), 0, 0.8);
    addPartial(out, 0.13, f * 0.8, 0.2, 0.05);
    return out;
}

Samples wrongCode(const RecipeInput& p) {
    Samples out(samplesOf(p.seconds), 0.0f);
    // Two short low notes, the second lower: a buzzer that is not unkind.
    for (int n = 0; n < 2; ++n) {
        const double f = n == 0 ? p.frequency : up(p.frequency, -3);
        const double at = 0.16 * n;
        for (int h = 1; h <= 7; h += 2) addPartial(out, at, f * h, 0.3 / h, 0.12);
    }
    Biquad::lowpass(3500).run(out);
    return out;
}

Samples endingSting(const RecipeInput& p) {
    Rng rng(p.seed + 406);
    Samples out(samplesOf(p.seconds), 0.0f);
    // A low bell and the chord above it; the seed picks a darker (minor) or brighter colour.
    const double third = p.seed % 2 ? 3 : 4;
    addBell(out, 0, p.frequency, 0.5, p.seconds * 0.4);
    addBell(out, 0.02, up(p.frequency, third + 12), 0.3, p.seconds * 0.35);
    addBell(out, 0.04, up(p.frequency, 19), 0.25, p.seconds * 0.3);
    Samples air = bandNoise(rng, p.seconds, up(p.frequency, 24), 4);
    shape(air, p.seconds * 0.2, p.seconds * 0.3);
    mixInto(out, air, 0, 0.1);
    return out;
}

}  // namespace se::audio
