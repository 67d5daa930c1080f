// Chalk, paper, glass, water, stone, wood, cloth and the tools used on them: filtered noise in
// strokes and showers of small resonances.

#include <algorithm>

#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

// Noise in strokes: `rate` strokes a second, each rising and falling.
Samples strokes(Rng& rng, double seconds, double f, double q, double rate) {
    // The noise is cut into strokes by a squared sine that goes from 0 up to 1 and back once per
    // cycle; at a `rate` of 5.5 a stroke lasts about 0.18 s.
    Samples s = bandNoise(rng, seconds, f, q);
    double phase = 0, depth = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        phase += rate / kRate;
        if (phase >= 1) {
            phase -= 1;
            // A new depth is drawn only as the phase wraps, where the gain is close to zero, so
            // the change of level makes no click.
            depth = rng.between(0.4, 1.0);
        }
        s[i] *= static_cast<float>(depth * std::pow(std::sin(kPi * phase), 2));
    }
    // The length need not hold a whole number of strokes, so the last may be cut off mid-swell;
    // the fade hides that.
    fadeEnds(s, 0.02);
    return s;
}

// Crackles: short bursts at random moments, denser at the start.
void addCrackles(Samples& out, Rng& rng, double seconds, int count, double f, double gain) {
    for (int i = 0; i < count; ++i) {
        // The power pulls the moments forward: a draw of 0.5 lands at 0.33 of the span, so about
        // half the crackles fall in its first third. `count` is a total and not a rate, so a
        // longer sound is sparser.
        const double at = seconds * std::pow(rng.unit(), 1.6);
        mixInto(out, burst(rng, 0.015, f * rng.between(0.7, 1.4), 1.5, 0.003), at,
                gain * rng.between(0.3, 1.0));
    }
}

}  // namespace

Samples chalk(const RecipeInput& p) {
    // Each recipe here adds its own offset to the seed, so two recipes given the same seed do not
    // share their noise.
    Rng rng(p.seed + 201);
    Samples out = strokes(rng, p.seconds, 3200 * p.tone(), 2.5, 5.5);
    // The squeak of a stick held too upright.
    Samples squeak(out.size(), 0.0f);
    addPartial(squeak, p.seconds * 0.35, 2750 * p.tone(), 0.25, 0.08);
    mixInto(out, squeak, 0, 1);
    addCrackles(out, rng, p.seconds, 12, 5000 * p.tone(), 0.3);
    return out;
}

Samples paper(const RecipeInput& p) {
    Rng rng(p.seed + 202);
    Samples out = strokes(rng, p.seconds, 2400 * p.tone(), 0.8, 3);
    // Scaled before the crackles go in, so only the strokes are lowered.
    for (float& v : out) v *= 0.6f;
    addCrackles(out, rng, p.seconds, 40, 3800 * p.tone(), 0.7);
    return out;
}

Samples glassBreak(const RecipeInput& p) {
    Rng rng(p.seed + 203);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.25, 3000 * p.tone(), 0.6, 0.06), 0.0, 1.6);
    addStrike(out, 0.0, 1250 * p.tone(), kGlass, 0.5, 0.1);
    for (int i = 0; i < 45; ++i) {  // the pieces landing
        // For a sound of 1 s the pieces land between 0.02 s and 0.87 s, crowded towards the start,
        // which leaves the last ones at least 0.13 s to ring.
        const double at = 0.02 + (p.seconds - 0.15) * std::pow(rng.unit(), 1.8);
        // Overtones too high for the sample rate are left out by `addPartial`: at 7000 Hz the
        // second ratio gives 16240 Hz and sounds, the third gives 29750 Hz and does not.
        addStrike(out, at, rng.between(2500, 7000) * p.tone(), kGlass, rng.between(0.05, 0.25),
                  rng.between(0.02, 0.08));
    }
    return out;
}

Samples glassClink(const RecipeInput& p) {
    Rng rng(p.seed + 204);
    Samples out(samplesOf(p.seconds), 0.0f);
    // The pitch is used directly in Hz here, not as a brightness: 440 gives strikes at 440 and
    // about 471 Hz, 70 ms apart.
    addStrike(out, 0.0, p.frequency, kGlass, 0.6, 0.25);
    addStrike(out, 0.07, p.frequency * 1.07, kGlass, 0.3, 0.15);
    mixInto(out, burst(rng, 0.01, 6000, 2, 0.002), 0.0, 0.5);
    return out;
}

Samples water(const RecipeInput& p) {
    Rng rng(p.seed + 205);
    Samples out = bandNoise(rng, p.seconds, 1600 * p.tone(), 0.7);
    for (float& v : out) v *= 0.35f;
    // Bubbles: each a short rising sine.
    const int count = static_cast<int>(60 * p.seconds);
    for (int b = 0; b < count; ++b) {
        // The longest bubble lasts 0.035 s, so one starting 0.05 s before the end still fits.
        const double at = rng.unit() * (p.seconds - 0.05);
        const double f = rng.between(700, 2200) * p.tone();
        const double len = rng.between(0.01, 0.035);
        const std::size_t start = samplesOf(at), n = samplesOf(len);
        double phase = 0;
        for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
            const double u = static_cast<double>(i) / n;
            // The phase is summed sample by sample because the pitch moves, up to 1.8 times `f`;
            // computing it from the current pitch and time would bend the sweep.
            phase += f * (1 + 0.8 * u) / kRate;
            out[start + i] += static_cast<float>(0.3 * std::sin(2 * kPi * phase) * (1 - u));
        }
    }
    shape(out, 0.08, 0);
    fadeEnds(out, 0.15);
    return out;
}

Samples stone(const RecipeInput& p) {
    Rng rng(p.seed + 206);
    Samples out(samplesOf(p.seconds), 0.0f);
    // Grinding, then the weight coming to rest.
    Samples grind = strokes(rng, p.seconds * 0.75, 680 * p.tone(), 1.0, 7);
    // Must have the same length as `grind`, since the loop below indexes both by the size of
    // `grind`.
    Samples grit = bandNoise(rng, p.seconds * 0.75, 2200 * p.tone(), 1.0);
    // The grit is scaled by the level of the grinding, so it swells with the strokes and vanishes
    // between them.
    for (std::size_t i = 0; i < grind.size(); ++i)
        grind[i] += 0.3f * grit[i] * std::abs(grind[i]) * 4;
    mixInto(out, grind, 0, 1.0);
    addCrackles(out, rng, p.seconds * 0.75, 30, 2600 * p.tone(), 0.5);
    const double rest = p.seconds * 0.75;
    // In a sound of 1 s the weight lands at 0.75 s, and `mixInto` cuts the 0.3 s burst at the end
    // of `out`.
    mixInto(out, burst(rng, 0.3, 560 * p.tone(), 1.2, 0.1), rest, 1.8);
    addStrike(out, rest, 470 * p.tone(), kStone, 0.6, 0.12);
    return out;
}

Samples woodKnock(const RecipeInput& p) {
    Rng rng(p.seed + 207);
    Samples out(samplesOf(p.seconds), 0.0f);
    // A wooden thing struck, or falling and bouncing: each knock quieter and sooner.
    double at = 0, gap = 0.16, gain = 1;
    // Knocks fall at 0, 0.16, 0.256 and about 0.314 s with gains 1, 0.5, 0.25 and 0.125. None
    // starts in the last 0.05 s, so a sound of 0.3 s gets only the first two.
    for (int k = 0; k < 4 && at < p.seconds - 0.05; ++k) {
        addStrike(out, at, 640 * p.tone() * rng.between(0.95, 1.05), kWood, 0.7 * gain, 0.08);
        mixInto(out, burst(rng, 0.05, 1500 * p.tone(), 1.5, 0.012), at, gain);
        at += gap;
        gap *= 0.6;
        gain *= 0.5;
    }
    return out;
}

Samples woodBreak(const RecipeInput& p) {
    Rng rng(p.seed + 208);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.08, 2000 * p.tone(), 0.7, 0.02), 0.0, 2.0);  // the crack
    addStrike(out, 0.0, 700 * p.tone(), kWood, 0.7, 0.1);
    // The splinters keep to the first 60 percent of the sound, leaving the end to die away.
    addCrackles(out, rng, p.seconds * 0.6, 35, 2800 * p.tone(), 0.8);  // splinters
    for (int i = 0; i < 6; ++i)
        addStrike(out, 0.1 + rng.unit() * p.seconds * 0.6, rng.between(800, 1600) * p.tone(), kWood,
                  0.2, 0.05);
    return out;
}

Samples cloth(const RecipeInput& p) {
    Rng rng(p.seed + 209);
    Samples out = strokes(rng, p.seconds, 1800 * p.tone(), 0.9, 2.5);
    addCrackles(out, rng, p.seconds, 8, 3500 * p.tone(), 0.2);
    return out;
}

Samples snip(const RecipeInput& p) {
    Rng rng(p.seed + 210);
    Samples out(samplesOf(p.seconds), 0.0f);
    for (double at : {0.0, 0.16}) {  // the blades close, and close again
        Samples slide = bandNoise(rng, 0.06, 5200 * p.tone(), 2);
        // The slide peaks 0.03 s in and is down to about half when the click comes at 0.05 s. The
        // second click falls at 0.21 s, so a shorter sound loses it.
        shape(slide, 0.03, 0.03);
        mixInto(out, slide, at, 0.6);
        mixInto(out, burst(rng, 0.02, 3500 * p.tone(), 2, 0.004), at + 0.05, 1.0);
        addStrike(out, at + 0.05, 2900 * p.tone(), kMetal, 0.3, 0.04);
    }
    return out;
}

Samples metalDrop(const RecipeInput& p) {
    Rng rng(p.seed + 211);
    Samples out(samplesOf(p.seconds), 0.0f);
    double at = 0, gap = 0.14, gain = 1;
    for (int k = 0; k < 5 && at < p.seconds - 0.05; ++k) {
        addStrike(out, at, 1900 * p.tone() * rng.between(0.9, 1.1), kMetal, 0.5 * gain, 0.12);
        mixInto(out, burst(rng, 0.02, 4500 * p.tone(), 2, 0.004), at, gain);
        // Each gap varies by up to a fifth either way, so the bounces sound uneven. Without that
        // they would come at 0, 0.14, 0.238, 0.307 and 0.355 s.
        at += gap * rng.between(0.8, 1.2);
        gap *= 0.7;
        gain *= 0.6;
    }
    return out;
}

Samples wipe(const RecipeInput& p) {
    Rng rng(p.seed + 212);
    Samples out = strokes(rng, p.seconds, 1400 * p.tone(), 1.5, 3);
    Samples squeak(out.size(), 0.0f);
    // The squeaks start at 0.125, 0.4375 and 0.75 of the length, whatever the length is.
    for (int i = 0; i < 3; ++i)
        addPartial(squeak, (i + 0.4) * p.seconds / 3.2, 1150 * p.tone() * rng.between(0.9, 1.2),
                   0.2, 0.05);
    mixInto(out, squeak, 0, 1);
    return out;
}

Samples swish(const RecipeInput& p) {
    Rng rng(p.seed + 213);
    Samples out = noise(rng, p.seconds);
    // A band that sweeps up and back down as the bristles pass: a state-variable filter, whose
    // centre may move from sample to sample without clicks.
    double low = 0, band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / out.size();
        // At a pitch of 440 the centre climbs from 900 Hz to 3900 Hz halfway through and comes
        // back.
        const double f = (900 + 3000 * std::sin(kPi * u)) * p.tone();
        // The cap at 8000 Hz holds `k` to about 1.08, because this kind of filter becomes unstable
        // when `k` grows too large.
        const double k = 2 * std::sin(kPi * std::min(f, 8000.0) / kRate);
        // The order matters: `low` takes the band of the previous sample, `high` needs the new
        // `low`, and `band` needs the new `high`.
        low += k * band;
        const double high = out[i] - low - 0.6 * band;
        band += k * high;
        out[i] = static_cast<float>(band);
    }
    // The rise and the fades multiply, so the full level holds only from 0.4 to 0.7 of the length.
    shape(out, p.seconds * 0.4, 0);
    fadeEnds(out, p.seconds * 0.3);
    return out;
}

Samples rustle(const RecipeInput& p) {
    Rng rng(p.seed + 214);
    Samples out = strokes(rng, p.seconds, 3000 * p.tone(), 0.7, 9);
    // As in `paper`, the strokes are lowered before the crackles are added; here the 60 crackles
    // carry more of the sound.
    for (float& v : out) v *= 0.5f;
    addCrackles(out, rng, p.seconds, 60, 4200 * p.tone(), 0.6);
    return out;
}

}  // namespace se::audio
