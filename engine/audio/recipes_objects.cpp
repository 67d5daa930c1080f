// Doors, drawers, cases, buttons, dials and locks: knocks and rattles of wood and metal.

#include <algorithm>

#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

// A heel on a school floor: the click of the heel, the body of the step and a little scuff.
void addFootstep(Samples& out, Rng& rng, double at, double tone) {
    // The click and the strike start together, the body follows 4 ms later and the scuff 50 ms
    // after the click. `tone` multiplies each pitch here, so a caller shifts the whole step with
    // one number.
    mixInto(out, burst(rng, 0.03, 2600 * tone, 1.2, 0.008), at, 0.9);
    mixInto(out, burst(rng, 0.12, 650 * tone, 2.0, 0.03), at + 0.004, 1.4);
    addStrike(out, at, 520 * tone, kWood, 0.25, 0.04);
    mixInto(out, burst(rng, 0.08, 3400 * tone, 1.5, 0.02), at + 0.05, 0.25);
}

// The creak of a hinge: stick-slip pulses whose rate drifts, each ringing two body resonances.
Samples creak(Rng& rng, double seconds, double f, double from, double to) {
    Samples pulses(samplesOf(seconds), 0.0f);
    double t = 0;
    while (t < seconds) {
        const double u = t / seconds;
        // The pulse rate moves in a straight line from `from` to `to`, with random jitter on top.
        // With the 30 and 90 that door() passes it is near 60 a second halfway through, so pulses
        // there sit about 17 ms apart.
        const double rate = from + (to - from) * u + 8 * rng.uniform();
        const std::size_t i = samplesOf(t);
        // A time below `seconds` does not by itself promise an index inside the buffer once it is
        // turned into a sample count, hence the check.
        if (i < pulses.size()) pulses[i] = 0.6f + 0.4f * rng.unit();
        // The floor of 10 keeps the step positive and at most 0.1 s, so the loop reaches its end
        // even if drift and jitter bring the rate to zero or below.
        t += 1.0 / std::max(10.0, rate);
    }
    // Each resonance needs the bare pulses, so each gets a copy. Run in turn on one buffer, the
    // second filter would hear only what the first let through.
    Samples a = pulses, b = pulses;
    Biquad::bandpass(f, 12).run(a);
    Biquad::bandpass(f * 2.3, 9).run(b);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = 6 * a[i] + 4 * b[i];
    shape(a, 0.05, 0);
    fadeEnds(a, 0.08);
    return a;
}

}  // namespace

Samples step(const RecipeInput& p) {
    Rng rng(p.seed + 101);
    Samples out(samplesOf(p.seconds), 0.0f);
    addFootstep(out, rng, 0.0, p.tone());
    // Half the length caps the gap in a short sound: 0.4 s puts the second foot at 0.2, while 0.6
    // s or more leaves it at 0.3. Its tone is 6 percent lower, so the pair is not one step
    // repeated.
    addFootstep(out, rng, std::min(0.3, p.seconds * 0.5), p.tone() * 0.94);
    return out;
}

Samples door(const RecipeInput& p) {
    Rng rng(p.seed + 102);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.05, 3000 * p.tone(), 2, 0.01), 0.0, 0.8);  // the latch
    addStrike(out, 0.0, 1400 * p.tone(), kMetal, 0.3, 0.05);
    // For a 1 s door the creak spans 0.08 to 0.83 and so runs slightly past the knock at 0.8. From
    // 1.6 s upwards it is over by the time of the knock.
    mixInto(out, creak(rng, p.seconds * 0.75, 720 * p.tone(), 30, 90), 0.08, 0.5);
    addStrike(out, p.seconds * 0.8, 420 * p.tone(), kWood, 0.5, 0.08);  // swung against its stop
    return out;
}

Samples doorSlam(const RecipeInput& p) {
    Rng rng(p.seed + 103);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.4, 580 * p.tone(), 1.5, 0.12), 0.0, 2.0);
    addStrike(out, 0.0, 460 * p.tone(), kWood, 0.8, 0.15);
    mixInto(out, burst(rng, 0.05, 3200 * p.tone(), 2, 0.01), 0.02, 0.8);
    // Before the small random delay the strikes fall at 0.05, 0.08, 0.11, 0.14 and 0.17 s,
    // whatever the length of the sound.
    for (int i = 0; i < 5; ++i)  // the glass of the doors rattles in its frame
        addStrike(out, 0.05 + 0.03 * i + 0.01 * rng.unit(), 2300 * p.tone() * rng.between(0.9, 1.1),
                  kMetal, 0.08, 0.04);
    return out;
}

Samples drawer(const RecipeInput& p) {
    Rng rng(p.seed + 104);
    Samples out(samplesOf(p.seconds), 0.0f);
    // One length sets both the sliding noise and the closing knock, so they stay joined: a 1 s
    // drawer slides for 0.7 s and knocks at 0.7.
    const double slide = p.seconds * 0.7;
    Samples s = bandNoise(rng, slide, 1100 * p.tone(), 1.2);
    // The gain swings between 0.2 and 1.0, 23 times a second, or one catch about every 43 ms. The
    // random phase roughens the swing from sample to sample.
    for (std::size_t i = 0; i < s.size(); ++i)  // runners catching on the wood
        s[i] *= static_cast<float>(0.6 +
                                   0.4 * std::sin(2 * kPi * 23 * i / kRate + rng.uniform() * 0.3));
    shape(s, 0.04, 0);
    fadeEnds(s, 0.05);
    mixInto(out, s, 0.0, 0.8);
    addStrike(out, slide, 560 * p.tone(), kWood, 0.7, 0.07);
    mixInto(out, burst(rng, 0.06, 1800 * p.tone(), 2, 0.02), slide, 0.7);
    return out;
}

Samples glassCase(const RecipeInput& p) {
    Rng rng(p.seed + 105);
    Samples out(samplesOf(p.seconds), 0.0f);
    Samples s = bandNoise(rng, p.seconds * 0.6, 2600 * p.tone(), 1.5);
    shape(s, 0.08, 0);
    fadeEnds(s, 0.08);
    mixInto(out, s, 0.02, 0.5);
    addStrike(out, 0.0, 1900 * p.tone(), kMetal, 0.3, 0.06);
    // Timed to the end of the slide, which starts at 0.02 and lasts 0.6 of the sound: at 1 s both
    // come to 0.62. Change the two fractions together.
    addStrike(out, p.seconds * 0.62, 3100 * p.tone(), {1.0, 2.32, 4.25}, 0.4, 0.18);
    return out;
}

Samples click(const RecipeInput& p) {
    Rng rng(p.seed + 106);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.02, 4200 * p.tone(), 2, 0.004), 0.0, 1.0);
    mixInto(out, burst(rng, 0.03, 2100 * p.tone(), 3, 0.008), 0.012, 0.8);
    addStrike(out, 0.0, 1700 * p.tone(), kMetal, 0.4, 0.05);
    addStrike(out, 0.01, 700 * p.tone(), kWood, 0.3, 0.06);  // the housing
    return out;
}

Samples dial(const RecipeInput& p) {
    Rng rng(p.seed + 107);
    Samples out(samplesOf(p.seconds), 0.0f);
    for (int i = 0; i < 3; ++i) {  // the detents passing under the finger
        const double at = 0.045 * i;
        mixInto(out, burst(rng, 0.015, 3600 * p.tone(), 3, 0.003), at, 0.9 - 0.2 * i);
        addStrike(out, at, 2400 * p.tone(), kMetal, 0.25, 0.03);
    }
    // This falls on the third detent, at 2 * 0.045, so a change to their spacing or number has to
    // move it too.
    addStrike(out, 0.09, 900 * p.tone(), kWood, 0.3, 0.06);
    return out;
}

Samples toggle(const RecipeInput& p) {
    Rng rng(p.seed + 108);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.02, 3000 * p.tone(), 1.5, 0.005), 0.0, 1.0);
    addStrike(out, 0.0, 1250 * p.tone(), kMetal, 0.5, 0.05);
    mixInto(out, burst(rng, 0.02, 5000 * p.tone(), 2, 0.003), 0.025, 0.6);
    return out;
}

Samples lockOpen(const RecipeInput& p) {
    Rng rng(p.seed + 109);
    Samples out(samplesOf(p.seconds), 0.0f);
    mixInto(out, burst(rng, 0.04, 2800 * p.tone(), 2, 0.01), 0.0, 0.8);
    addStrike(out, 0.0, 1500 * p.tone(), kMetal, 0.5, 0.12);
    // The shackle springs free a moment after the mechanism gives.
    mixInto(out, burst(rng, 0.06, 3800 * p.tone(), 2, 0.012), 0.12, 1.0);
    // Shares its 0.12 with the burst above so that the two are heard as one blow; move them
    // together.
    addStrike(out, 0.12, 1050 * p.tone(), kMetal, 0.7, 0.2);
    return out;
}

Samples keyTurn(const RecipeInput& p) {
    Rng rng(p.seed + 110);
    Samples out(samplesOf(p.seconds), 0.0f);
    Samples scrape = bandNoise(rng, 0.18, 4200 * p.tone(), 3);
    shape(scrape, 0.03, 0.08);
    mixInto(out, scrape, 0.0, 0.5);
    // The scrape lasts 0.18 s and is over before the first of these two clicks. The times are
    // fixed and do not stretch with p.seconds.
    for (double at : {0.2, 0.34}) {
        mixInto(out, burst(rng, 0.03, 3000 * p.tone(), 2, 0.006), at, 0.9);
        addStrike(out, at, 1650 * p.tone(), kMetal, 0.4, 0.08);
    }
    return out;
}

Samples crank(const RecipeInput& p) {
    Rng rng(p.seed + 111);
    Samples out(samplesOf(p.seconds), 0.0f);
    // Clicks come about 75 ms apart, roughly a dozen in 1 s, and none starts in the last 0.1 s. A
    // sound of 0.1 s or less gets only the grind.
    for (double at = 0; at < p.seconds - 0.1; at += 0.075 + 0.01 * rng.uniform()) {
        mixInto(out, burst(rng, 0.02, 2700 * p.tone(), 2, 0.004), at, 0.8);
        addStrike(out, at, 980 * p.tone(), kMetal, 0.25, 0.03);
    }
    Samples grind = bandNoise(rng, p.seconds, 800 * p.tone(), 1);
    shape(grind, 0.1, 0);
    fadeEnds(grind, 0.1);
    mixInto(out, grind, 0, 0.15);
    return out;
}

Samples fit(const RecipeInput& p) {
    Rng rng(p.seed + 112);
    Samples out(samplesOf(p.seconds), 0.0f);
    Samples slide = bandNoise(rng, 0.15, 3000 * p.tone(), 2);
    shape(slide, 0.05, 0.05);
    mixInto(out, slide, 0.0, 0.4);
    // The thud starts at 0.15, just as the 0.15 s slide ends, so the two numbers must agree.
    mixInto(out, burst(rng, 0.08, 900 * p.tone(), 1.5, 0.025), 0.15, 1.4);  // seated
    addStrike(out, 0.15, 1150 * p.tone(), kMetal, 0.6, 0.14);
    return out;
}

Samples hum(const RecipeInput& p) {
    Rng rng(p.seed + 113);
    Samples out(samplesOf(p.seconds), 0.0f);
    // A small machine waking up: a buzz whose pitch climbs, then settles.
    const double f0 = p.frequency;
    // The phase is summed sample by sample because the pitch changes; computing it as time times
    // the current pitch would bend the climb out of tune.
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / out.size();
        // The pitch starts at 0.6 of f0 and reaches f0 at 40 percent of the length, where u * 2.5
        // is 1. For 200 Hz that is 120 rising to 200.
        const double f = f0 * (0.6 + 0.4 * std::min(1.0, u * 2.5));
        phase += f / kRate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        out[i] = static_cast<float>(0.4 * saw);
    }
    Biquad::bandpass(f0 * 3, 1.2).run(out);
    shape(out, 0.1, 0);
    fadeEnds(out, 0.15);
    // Mixed in after the filter and the fades, so the switching click keeps its own pitch and its
    // sharp start.
    mixInto(out, burst(rng, 0.03, 3000, 2, 0.006), 0.0, 0.6);
    return out;
}

}  // namespace se::audio
