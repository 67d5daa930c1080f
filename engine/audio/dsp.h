#pragma once
// The small pieces every sound of the game is made of: a seeded noise source, two-pole filters,
// decaying partials and envelopes. Everything is a plain function of its inputs, so a sound made
// twice is the same sound, sample for sample.

#include <cmath>
#include <cstdint>
#include <vector>

namespace se::audio {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

inline std::size_t samplesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

// xorshift32: the same seed gives the same noise on every machine.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {
        if (s_ == 0) s_ = 1;
    }
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform() { return static_cast<float>(next() / 2147483647.5 - 1.0); }  // [-1, 1]
    float unit() { return static_cast<float>(next() / 4294967295.0); }           // [0, 1]
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint32_t s_;
};

// A two-pole filter in direct form I (the usual cookbook coefficients).
class Biquad {
  public:
    static Biquad lowpass(double f, double q = 0.7071);
    static Biquad highpass(double f, double q = 0.7071);
    static Biquad bandpass(double f, double q);  // 0 dB at the centre
    float operator()(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    void run(Samples& s) {
        for (float& v : s) v = (*this)(v);
    }

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise of `seconds`.
Samples noise(Rng& rng, double seconds);
// Noise through a band-pass at `f` with quality `q`.
Samples bandNoise(Rng& rng, double seconds, double f, double q);

// One ringing partial: a sine at `f` Hz that starts at `at` seconds with amplitude `amp` and dies
// away with time constant `tau`, added into `out`.
void addPartial(Samples& out, double at, double f, double amp, double tau, double phase = 0);
// A struck body: partials at `f` times each ratio, the higher ones quieter and shorter.
void addStrike(Samples& out, double at, double f, const std::vector<double>& ratios, double amp,
               double tau);
// The overtones of struck things, as ratios of the lowest: a small metal part, a wooden board, a
// glass, a stone, a small bell.
inline const std::vector<double> kMetal{1.0, 2.76, 5.40, 8.93};
inline const std::vector<double> kWood{1.0, 1.58, 2.41, 3.93};
inline const std::vector<double> kGlass{1.0, 2.32, 4.25, 6.63};
inline const std::vector<double> kStone{1.0, 1.41, 2.19};
inline const std::vector<double> kBell{1.0, 2.0, 2.4, 3.0, 4.2, 5.4};
// A small bell at pitch `f`: its overtones, each quieter and shorter than the one below.
void addBell(Samples& out, double at, double f, double amp, double tau);

// `src` added into `out` from `at` seconds on, scaled by `gain`.
void mixInto(Samples& out, const Samples& src, double at, double gain = 1);

// Envelopes applied in place: a linear rise over `attack` seconds then an exponential fall with
// time constant `tau` (0: none), and a short fade at the end so nothing clicks.
void shape(Samples& s, double attack, double tau);
void fadeEnds(Samples& s, double seconds = 0.004);

// A burst of noise `seconds` long through a band-pass, decaying with `tau`: a click, a tap, a
// knock.
Samples burst(Rng& rng, double seconds, double f, double q, double tau);

}  // namespace se::audio
