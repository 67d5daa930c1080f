#include "engine/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace se::audio {

namespace {

// The K-weighting of the loudness standard: a high shelf for the head, then a gentle high-pass,
// with the coefficients worked out for this sample rate from the analogue prototypes.
Samples kWeighted(const Samples& in) {
    struct Stage {
        double b0, b1, b2, a1, a2;
    };
    const double rate = kRate;
    double k = std::tan(kPi * 1681.974450955533 / rate);
    const double q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q1 + k * k;
    const Stage shelf{(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0,
                      (vh - vb * k / q1 + k * k) / a0, 2 * (k * k - 1) / a0,
                      (1 - k / q1 + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    const Stage high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
    Samples out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double x = in[i];
        const double y =
            shelf.b0 * x + shelf.b1 * x1 + shelf.b2 * x2 - shelf.a1 * y1 - shelf.a2 * y2;
        x2 = x1;
        x1 = x;
        const double z = high.b0 * y + high.b1 * y1 + high.b2 * y2 - high.a1 * z1 - high.a2 * z2;
        y2 = y1;
        y1 = y;
        z2 = z1;
        z1 = z;
        out[i] = static_cast<float>(z);
    }
    return out;
}

double lufsOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

// Mean squares of 400 ms blocks ending every `step` samples, silence before the start.
std::vector<double> blocks(const Samples& s, std::size_t step) {
    const Samples k = kWeighted(s);
    std::vector<double> sum(k.size() + 1, 0.0);
    for (std::size_t i = 0; i < k.size(); ++i) sum[i + 1] = sum[i] + double(k[i]) * k[i];
    const std::size_t window = samplesOf(0.4);
    std::vector<double> out;
    for (std::size_t end = step; end <= k.size() + step - 1; end += step) {
        const std::size_t e = std::min(end, k.size());
        const std::size_t b = e > window ? e - window : 0;
        out.push_back((sum[e] - sum[b]) / static_cast<double>(window));
    }
    return out;
}

constexpr float kKnee = 0.5f * kCeiling;  // the limiter leaves everything below this alone

}  // namespace

double maxMomentaryLufs(const Samples& s) {
    double best = 0;
    for (double m : blocks(s, samplesOf(0.01))) best = std::max(best, m);
    return lufsOf(best);
}

double integratedLufs(const Samples& s) {
    // Blocks overlap by three quarters; gated at -70 LUFS, then 10 LU below the ungated mean.
    std::vector<double> b = blocks(s, samplesOf(0.1));
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double m : b)
            if (lufsOf(m) > gate) {
                sum += m;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double relative = lufsOf(gatedMean(-70)) - 10;
    return lufsOf(gatedMean(relative));
}

std::vector<std::int16_t> finish(Samples s, SoundKind kind, double loopTail) {
    for (Biquad f : {Biquad::highpass(320), Biquad::highpass(320), Biquad::lowpass(12000)})
        f.run(s);
    // A loop is made a little longer than it plays; its tail fades into its head, so the sound
    // that follows the last sample is the one that came after it when it was made.
    const std::size_t tail = std::min(samplesOf(loopTail), s.size() / 2);
    if (tail > 0) {
        const std::size_t length = s.size() - tail;
        for (std::size_t i = 0; i < tail; ++i) {
            const float in = static_cast<float>(i) / static_cast<float>(tail);
            s[i] = s[i] * in + s[length + i] * (1 - in);
        }
        s.resize(length);
    }
    auto measure = [&] {
        return kind == SoundKind::Music ? integratedLufs(s) : maxMomentaryLufs(s);
    };
    // Limiting takes loudness away, so gain and limit go round until the target holds.
    for (int round = 0; round < 8; ++round) {
        const double now = measure();
        if (!std::isfinite(now) || std::abs(now - kTargetLufs) < 0.3) break;
        const float gain = static_cast<float>(std::pow(10.0, (kTargetLufs - now) / 20.0));
        for (float& v : s) {
            const float x = v * gain;
            v = std::abs(x) <= kKnee
                    ? x
                    : std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((std::abs(x) - kKnee) /
                                                                           (kCeiling - kKnee)),
                                    x);
        }
    }
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(s[i], -kCeiling, kCeiling) * 32767.0f));
    return out;
}

}  // namespace se::audio
