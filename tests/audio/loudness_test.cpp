// Every sound the game ships, measured as a phone plays it: the files `school-escape sounds`
// wrote (SE_SOUNDS_DIR) for every sound of the School. Through a phone's speaker little below
// 300 Hz is heard, so at least 70% of each clip's energy lies above it (measured as
// `sox in.wav -n highpass 300 highpass 300 stats` would); no true peak above -1 dBFS; music at an
// integrated -16 LUFS within 2 LU; effects, many shorter than a loudness block, with their
// loudest moment between -20 and -12 LUFS. libebur128 measures the loudness.

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/clip_bank.h"
#include "engine/audio/wav.h"
#include "engine/content/loader.h"

namespace se {
namespace {

namespace fs = std::filesystem;

// sox's "highpass 300": a two-pole Butterworth, written out here so the test does not trust the
// game's own filters.
std::vector<double> highpass300(const std::vector<double>& in, int rate) {
    const double w = 2 * 3.14159265358979 * 300 / rate,
                 alpha = std::sin(w) / (2 * 0.7071067811865476);
    const double c = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double y = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = in[i], y2 = y1, y1 = y;
        out[i] = y;
    }
    return out;
}

double energy(const std::vector<double>& s) {
    double e = 0;
    for (double v : s) e += v * v;
    return e;
}

struct Measured {
    double above300 = 0, truePeakDb = 0, integrated = 0, maxMomentary = -HUGE_VAL;
};

Measured measure(const WavData& w) {
    Measured m;
    std::vector<double> x(w.samples.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = w.samples[i] / 32768.0;
    m.above300 = energy(highpass300(highpass300(x, w.sampleRate), w.sampleRate)) / energy(x);

    ebur128_state* st = ebur128_init(1, static_cast<unsigned long>(w.sampleRate),
                                     EBUR128_MODE_M | EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    // Momentary loudness every 10 ms, as the loudest moment of a short clip needs.
    const std::size_t step = static_cast<std::size_t>(w.sampleRate / 100);
    for (std::size_t at = 0; at < x.size(); at += step) {
        const std::size_t n = std::min(step, x.size() - at);
        ebur128_add_frames_double(st, x.data() + at, n);
        double mom = 0;
        if (ebur128_loudness_momentary(st, &mom) == EBUR128_SUCCESS && std::isfinite(mom))
            m.maxMomentary = std::max(m.maxMomentary, mom);
    }
    ebur128_loudness_global(st, &m.integrated);
    double peak = 0;
    ebur128_true_peak(st, 0, &peak);
    m.truePeakDb = 20 * std::log10(std::max(peak, 1e-9));
    ebur128_destroy(&st);
    return m;
}

TEST(Loudness, EverySoundOfTheSchoolIsMadeForAPhoneSpeaker) {
    const char* dir = std::getenv("SE_SOUNDS_DIR");
    ASSERT_TRUE(dir) << "SE_SOUNDS_DIR names the folder `school-escape sounds` wrote";
    content::Diagnostics diag;
    const auto def = content::loadScene(SE_SCHOOL_CONTENT, diag);
    ASSERT_TRUE(def) << diag.text();
    const auto music = musicSounds(*def);
    for (const auto& s : def->sounds) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(!s.recipe.empty() || !s.file.empty()) << "a bare tone is a test sound";
        const bool isMusic = music.count(s.name) > 0;
        std::string problem;
        const auto wav =
            readWav(fs::path(dir) / (isMusic ? "music" : "effects") / (s.name + ".wav"), &problem);
        ASSERT_TRUE(wav) << problem;
        const Measured m = measure(*wav);
        EXPECT_GE(m.above300, 0.70) << "energy above 300 Hz";
        EXPECT_LE(m.truePeakDb, -1.0) << "true peak";
        if (isMusic) {
            EXPECT_NEAR(m.integrated, -16, 2) << "integrated loudness";
        } else {
            EXPECT_GE(m.maxMomentary, -20) << "loudest moment";
            EXPECT_LE(m.maxMomentary, -12) << "loudest moment";
        }
        std::printf("%-18s %5.1f%% above 300 Hz, peak %6.2f dBTP, %s %6.2f LUFS\n", s.name.c_str(),
                    100 * m.above300, m.truePeakDb, isMusic ? "integrated" : "max momentary",
                    isMusic ? m.integrated : m.maxMomentary);
    }
}

}  // namespace
}  // namespace se
