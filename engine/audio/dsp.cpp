/*
 * Builds raw float sounds from two sources, seeded noise and decaying sines. Noise is made in a
 * buffer of its own, filtered and shaped in place, then added to a longer sound with `mixInto`;
 * partials are added straight into the output. The output is sized by the caller and never grows,
 * and each draw advances the shared `Rng`, so reordering calls changes the sound.
 */
#include "engine/audio/dsp.h"

#include <algorithm>

namespace se::audio {

namespace {

struct Cookbook {
    double cosw, alpha;
    Cookbook(double f, double q) {
        // The clamp keeps `w` above 0 and below pi, so its sine, and with it `alpha`, stays
        // positive for a positive `q`.
        const double w = 2 * kPi * std::clamp(f, 1.0, kRate * 0.49) / kRate;
        cosw = std::cos(w);
        alpha = std::sin(w) / (2 * q);
    }
};

}  // namespace

Biquad Biquad::lowpass(double f, double q) {
    const Cookbook c(f, q);
    return {(1 - c.cosw) / 2, 1 - c.cosw, (1 - c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha};
}

Biquad Biquad::highpass(double f, double q) {
    const Cookbook c(f, q);
    return {(1 + c.cosw) / 2, -(1 + c.cosw), (1 + c.cosw) / 2,
            1 + c.alpha,      -2 * c.cosw,   1 - c.alpha};
}

Biquad Biquad::bandpass(double f, double q) {
    const Cookbook c(f, q);
    return {c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha};
}

Samples noise(Rng& rng, double seconds) {
    Samples s(samplesOf(seconds));
    for (float& v : s) v = rng.uniform();
    return s;
}

Samples bandNoise(Rng& rng, double seconds, double f, double q) {
    Samples s = noise(rng, seconds);
    Biquad::bandpass(f, q).run(s);
    return s;
}

void addPartial(Samples& out, double at, double f, double amp, double tau, double phase) {
    const std::size_t start = samplesOf(at);
    // Partials from 19845 Hz up are dropped, as they would come close to or pass half the sample
    // rate and fold back as false tones.
    if (start >= out.size() || f >= kRate * 0.45) return;
    // The partial rotates as a complex number: no sine or exponential per sample.
    const double w = 2 * kPi * f / kRate;
    const double decay = tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 1.0;
    // One multiplication both turns and shrinks the number; after `tau` seconds the amplitude is
    // down to 1/e, about 0.37.
    const double cr = std::cos(w) * decay, ci = std::sin(w) * decay;
    double re = amp * std::cos(phase), im = amp * std::sin(phase);
    for (std::size_t i = start; i < out.size(); ++i) {
        out[i] += static_cast<float>(im);
        const double r = re * cr - im * ci;
        im = re * ci + im * cr;
        re = r;
        // Ends the work once the partial is inaudible; with `tau` 0 it does not decay and runs to
        // the end of `out`.
        if (std::abs(re) + std::abs(im) < 1e-6) break;
    }
}

void addStrike(Samples& out, double at, double f, const std::vector<double>& ratios, double amp,
               double tau) {
    for (std::size_t k = 0; k < ratios.size(); ++k)
        addPartial(out, at, f * ratios[k], amp / (1.0 + 0.6 * k), tau / (1.0 + 0.5 * k));
}

void addBell(Samples& out, double at, double f, double amp, double tau) {
    for (std::size_t k = 0; k < kBell.size(); ++k)
        addPartial(out, at, f * kBell[k], amp / (1.0 + k), tau / (1.0 + 0.4 * k), 0.3 * k);
}

void mixInto(Samples& out, const Samples& src, double at, double gain) {
    const std::size_t start = samplesOf(at);
    for (std::size_t i = 0; i < src.size() && start + i < out.size(); ++i)
        out[start + i] += static_cast<float>(src[i] * gain);
}

void shape(Samples& s, double attack, double tau) {
    // At least one sample of rise avoids dividing by zero, and makes the first sample silent even
    // with no attack.
    const double a = std::max(1.0, attack * kRate);
    const double k = tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 1.0;
    double fall = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double rise = std::min(1.0, static_cast<double>(i) / a);
        if (static_cast<double>(i) >= a) fall *= k;
        s[i] = static_cast<float>(s[i] * rise * fall);
    }
}

void fadeEnds(Samples& s, double seconds) {
    // Both ends are faded, each over at most half the sound so the two fades cannot overlap.
    const std::size_t n = std::min(s.size() / 2, samplesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

Samples burst(Rng& rng, double seconds, double f, double q, double tau) {
    Samples s = bandNoise(rng, seconds, f, q);
    shape(s, 0.0005, tau);
    return s;
}

}  // namespace se::audio
