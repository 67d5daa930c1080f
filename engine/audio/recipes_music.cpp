// The music of the moods: quiet loops of pads, wind and bells, every note written above the
// range a phone's speaker drops. Each is made `kLoopTail` seconds longer than it plays; the
// finishing step fades that tail into the head, so the loop has no seam.

#include <algorithm>

#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

double note(double a4Semitones) {
    return 440.0 * std::pow(2.0, a4Semitones / 12.0);
}

Samples blank(const RecipeInput& p) {
    return Samples(samplesOf(p.seconds + kLoopTail), 0.0f);
}

// A held note of a few soft partials that swells and fades with period `swell` seconds.
void addPad(Samples& out, double f, double amp, double swell, double offset) {
    Samples v(out.size(), 0.0f);
    for (int n = 1; n <= 4; ++n) {
        addPartial(v, 0, f * n * 1.0012, amp / (n * n), 0, n);
        addPartial(v, 0, f * n * 0.9991, amp / (n * n), 0, 2 * n);
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double s = 0.5 + 0.5 * std::sin(2 * kPi * (t / swell + offset));
        out[i] += static_cast<float>(v[i] * (0.25 + 0.75 * s * s));
    }
}

// Wind through a long corridor: noise in a band that breathes slowly.
void addWind(Samples& out, Rng& rng, double f, double amp, double period) {
    Samples w = bandNoise(rng, static_cast<double>(out.size()) / kRate, f, 0.9);
    Samples w2 = bandNoise(rng, static_cast<double>(out.size()) / kRate, f * 2.1, 1.5);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double g = 0.5 + 0.3 * std::sin(2 * kPi * t / period) +
                         0.2 * std::sin(2 * kPi * t / (period * 0.37) + 1);
        out[i] += static_cast<float>(amp * g * (w[i] + 0.5 * w2[i]));
    }
}

// Bells at random moments from a scale, none so late that it rings past the tail.
void addBells(Samples& out, Rng& rng, const RecipeInput& p, const std::vector<double>& scale,
              double every, double amp) {
    for (double t = rng.between(0.5, every); t < p.seconds - 1.0;
         t += every * rng.between(0.6, 1.4))
        addBell(out, t, note(scale[rng.next() % scale.size()]), amp * rng.between(0.6, 1.0), 0.9);
}

}  // namespace

Samples musicHalls(const RecipeInput& p) {
    Rng rng(p.seed + 601);
    Samples out = blank(p);
    addWind(out, rng, 700, 0.5, 7.3);
    addPad(out, note(0), 0.08, 11, 0.0);                     // A4
    addPad(out, note(7), 0.05, 13, 0.3);                     // E5
    addBells(out, rng, p, {12, 15, 17, 19, 22}, 3.5, 0.12);  // A minor pentatonic, up high
    return out;
}

Samples musicRooms(const RecipeInput& p) {
    Rng rng(p.seed + 602);
    Samples out = blank(p);
    for (auto [semi, off] : {std::pair{5.0, 0.0}, {8.0, 0.25}, {12.0, 0.5}, {15.0, 0.75}})
        addPad(out, note(semi), 0.07, 9, off);  // D5 F5 A5 C6
    // The classroom clock, one tick a second.
    for (double t = 0.25; t < p.seconds + kLoopTail - 0.1; t += 1.0)
        mixInto(out, burst(rng, 0.02, 2600, 3, 0.004), t, 0.06);
    addWind(out, rng, 1100, 0.08, 9.1);
    return out;
}

Samples musicTension(const RecipeInput& p) {
    Rng rng(p.seed + 603);
    Samples out = blank(p);
    // A cluster a semitone wide that trembles, over a slow heartbeat of knocks.
    Samples cluster(out.size(), 0.0f);
    addPad(cluster, note(7), 0.08, 5, 0.0);   // E5
    addPad(cluster, note(8), 0.07, 6, 0.4);   // F5
    addPad(cluster, note(14), 0.05, 7, 0.7);  // B5
    for (std::size_t i = 0; i < cluster.size(); ++i)
        cluster[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * kPi * 5.5 * i / kRate));
    mixInto(out, cluster, 0, 1);
    for (double t = 0.2; t < p.seconds + kLoopTail - 0.5; t += 1.25) {
        addStrike(out, t, 440, {1.0, 1.58, 2.41}, 0.18, 0.09);
        addStrike(out, t + 0.22, 400, {1.0, 1.58, 2.41}, 0.12, 0.09);
    }
    addWind(out, rng, 2400, 0.12, 4.3);
    return out;
}

Samples musicOpening(const RecipeInput& p) {
    Rng rng(p.seed + 604);
    Samples out = blank(p);
    addPad(out, note(3), 0.06, 12, 0.0);   // C5
    addPad(out, note(10), 0.04, 12, 0.5);  // G5
    // A music box's tune, slow, in A minor: it repeats to fill the loop.
    const double tune[] = {12, 15, 19, 17, 15, 12, 10, 12, 15, 14, 12, 7};
    int k = 0;
    for (double t = 0.5; t < p.seconds - 1.0; t += 0.75, ++k)
        addBell(out, t, note(tune[k % 12] + 12), 0.1 * rng.between(0.85, 1.0), 0.7);
    return out;
}

Samples musicEnding(const RecipeInput& p) {
    Rng rng(p.seed + 605);
    Samples out = blank(p);
    for (auto [semi, off] : {std::pair{3.0, 0.0}, {7.0, 0.2}, {10.0, 0.4}, {14.0, 0.6}})
        addPad(out, note(semi), 0.06, 10, off);  // C5 E5 G5 B5: warm at last
    addBells(out, rng, p, {15, 19, 22, 26, 27}, 2.0, 0.1);
    return out;
}

}  // namespace se::audio
