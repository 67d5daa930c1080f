// A piano note made from its physics: three strings a hair out of tune with each other, struck
// by a felt hammer an eighth of the way along. The strings' overtones sit a little sharp
// (stiff wire), the hammer's position thins some of them, higher ones die sooner, and the
// slight detuning makes the slow beating of a real unison. A thump of felt starts the note.

#include <algorithm>

#include "engine/audio/recipes.h"

namespace se::audio {

Samples piano(const RecipeInput& p) {
    Rng rng(p.seed + 501);
    const double f0 = p.frequency;
    Samples out(samplesOf(p.seconds), 0.0f);
    const double stiffness = 0.0004 * (f0 / 523.25);
    const double detune[] = {-0.0007, 0.0, 0.0009};  // of the pitch, per string
    for (int n = 1; n <= 18; ++n) {
        const double fn = n * f0 * std::sqrt(1 + stiffness * n * n);
        if (fn > 9000) break;
        const double strike = std::abs(std::sin(kPi * n / 8.0)) + 0.05;
        const double amp = 0.35 * strike / std::pow(n, 0.85);
        const double tau = 1.6 * (523.25 / f0) / (1 + 0.45 * (n - 1));
        for (double d : detune)
            addPartial(out, 0.0, fn * (1 + d), amp / 3, tau * rng.between(0.9, 1.1),
                       rng.unit() * 6.28);
    }
    Samples felt = bandNoise(rng, 0.05, std::min(4 * f0, 3000.0), 1.2);
    shape(felt, 0.001, 0.008);
    mixInto(out, felt, 0, 0.3);
    shape(out, 0.002, 0);
    // The damper comes down at the end of the note.
    const std::size_t release = std::min(out.size() / 3, samplesOf(0.12));
    for (std::size_t i = 0; i < release; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
    return out;
}

}  // namespace se::audio
