// The recipes and their finishing: the same sound every time, every length as asked, a piano
// note at its pitch that dies away as a struck string does, loops without a seam, and WAV files
// that read back as written (and bad ones refused with a reason).

#include <gtest/gtest.h>

#include <cmath>

#include "apps/school-escape/sounds_command.h"
#include "engine/audio/loudness.h"
#include "engine/audio/recipes.h"
#include "engine/audio/wav.h"

namespace se {
namespace {

using namespace audio;

// The values are seed, frequency and seconds. Music gets a longer clip than an effect, and its
// loop tail comes on top of these seconds.
RecipeInput inputFor(const Recipe& r) {
    return {3, 660, r.kind == SoundKind::Music ? 6.0 : 0.5};
}

TEST(Recipes, EachMakesTheSameSoundEveryTimeAtItsLength) {
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(r.name);
        const RecipeInput in = inputFor(r);
        const Samples a = r.make(in);
        EXPECT_EQ(a, r.make(in));
        // A music recipe makes kLoopTail seconds more than it was asked for, and finish() is given
        // the same tail to take off again. For a 6-second loop, make returns samplesOf(6 +
        // kLoopTail) samples and finish returns samplesOf(6).
        const double expected = in.seconds + (r.kind == SoundKind::Music ? kLoopTail : 0.0);
        EXPECT_EQ(a.size(), samplesOf(expected));
        // One flag for the whole clip gives one failure instead of thousands. A NaN would already
        // fail the comparison of the two runs, as it never equals itself, but an infinity would
        // pass it.
        bool finite = true;
        for (float v : a) finite = finite && std::isfinite(v);
        EXPECT_TRUE(finite);
        const auto pcm = finish(a, r.kind, r.kind == SoundKind::Music ? kLoopTail : 0.0);
        EXPECT_EQ(pcm.size(), samplesOf(in.seconds)) << "a loop plays its length, no more";
    }
}

TEST(Recipes, TheSeedMakesAnotherOfTheSameKind) {
    for (const char* name : {"step", "door", "glassBreak", "water", "voice", "chalk"}) {
        const Recipe* r = recipeNamed(name);
        ASSERT_TRUE(r) << name;
        EXPECT_NE(r->make({1, 440, 0.5}), r->make({2, 440, 0.5})) << name;
    }
    EXPECT_EQ(recipeNamed("no-such-recipe"), nullptr);
}

// The pitch of a note: the lag of its strongest self-similarity within half an octave of `near`,
// between samples by fitting a parabola through the peak.
double pitchOf(const std::vector<std::int16_t>& s, double near) {
    // Measuring starts 0.1 seconds in, after the strike. The clip must hold at least 0.4 seconds
    // plus the longest lag and one sample more, because corr reads s[i + l] without a bounds
    // check.
    const std::size_t start = samplesOf(0.1), n = samplesOf(0.3);
    auto corr = [&](std::size_t l) {
        double c = 0;
        for (std::size_t i = start; i < start + n; ++i) c += double(s[i]) * s[i + l];
        return c;
    };
    // A higher pitch means a shorter lag, so near * 1.4 gives the lower end. Keeping within half
    // an octave matters because a periodic sound matches itself almost as well at twice its
    // period, which would read as a note an octave too low.
    const auto from = static_cast<std::size_t>(kRate / (near * 1.4));
    const auto to = static_cast<std::size_t>(kRate / (near / 1.4));
    std::size_t lag = from;
    for (std::size_t l = from; l <= to; ++l)
        if (corr(l) > corr(lag)) lag = l;
    // The parabola moves the peak towards its higher neighbour. With a = 8, b = 10 and c = 9 the
    // shift is 0.5 * (8 - 9) / (8 - 20 + 9), about 0.17 of a sample towards c.
    const double a = corr(lag - 1), b = corr(lag), c = corr(lag + 1);
    return kRate / (static_cast<double>(lag) + 0.5 * (a - c) / (a - 2 * b + c));
}

// The end is cut to the clip's length but the start is not, so from must lie before the end of the
// clip. Otherwise b - a is zero or wraps round.
double rmsOf(const std::vector<std::int16_t>& s, double from, double to) {
    double e = 0;
    const std::size_t a = samplesOf(from), b = std::min(s.size(), samplesOf(to));
    for (std::size_t i = a; i < b; ++i) e += double(s[i]) * s[i];
    return std::sqrt(e / static_cast<double>(b - a));
}

TEST(Piano, EachNoteSoundsAtItsPitchAndDiesAway) {
    for (double f : {523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77}) {
        SCOPED_TRACE(f);
        const auto note = finish(piano({0, f, 1.6}), SoundKind::Effect);
        // One percent is well inside a semitone, which is about 6%. The fade is then judged on two
        // windows of equal length, and a third of the level is a drop of about 9.5 dB.
        EXPECT_NEAR(pitchOf(note, f) / f, 1.0, 0.01);
        EXPECT_LT(rmsOf(note, 1.0, 1.4), rmsOf(note, 0.0, 0.4) / 3) << "a struck string fades";
    }
}

TEST(Music, EveryLoopJoinsWithoutASeam) {
    for (const Recipe& r : recipes()) {
        if (r.kind != SoundKind::Music) continue;
        SCOPED_TRACE(r.name);
        const auto loop = finish(r.make({0, 440, 8}), SoundKind::Music, kLoopTail);
        // The largest step between neighbouring samples inside the loop sets the limit for the
        // step from the last sample back to the first. A loud, bright loop may therefore wrap with
        // a bigger step than a soft one.
        int steepest = 0;
        for (std::size_t i = 1; i < loop.size(); ++i)
            steepest = std::max(steepest, std::abs(loop[i] - loop[i - 1]));
        EXPECT_LE(std::abs(loop.front() - loop.back()), steepest) << "no click where it wraps";
        // The first and last seconds may differ by less than 4 dB, a ratio of about 1.58 either
        // way.
        const double head = rmsOf(loop, 0, 1), tail = rmsOf(loop, 7, 8);
        EXPECT_LT(std::abs(20 * std::log10(head / tail)), 4.0) << "no jump in level either";
    }
}

TEST(Wav, WhatIsWrittenReadsBack) {
    // The samples include both ends of the 16-bit range, where a wrong sign or a clamp would show.
    const std::vector<std::int16_t> s{0, 1000, -1000, 32767, -32768};
    const auto w = parseWav(wavFile(s, 22050), nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->samples, s);
    EXPECT_EQ(w->sampleRate, 22050);
}

TEST(Wav, ABadFileIsRefusedWithAReason) {
    // Each bad file is a good one with a single thing changed, so the reason given can come only
    // from that change. The offsets are those of the plain 44-byte WAV header.
    auto good = wavFile({1, 2, 3}, 44100);
    auto eightBit = good;
    eightBit[34] = 8;  // bits per sample
    auto compressed = good;
    compressed[20] = 3;  // format: not PCM
    auto cut = good;
    // Forty bytes end just after the data chunk's name and before its size, so the format is still
    // readable but there are no samples to find.
    cut.resize(40);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    for (const Case& c : {Case{"empty", {}, "not a WAV file"},
                          Case{"text", {'h', 'e', 'l', 'l', 'o'}, "not a WAV file"},
                          Case{"8-bit", eightBit, "not 16-bit PCM"},
                          Case{"compressed", compressed, "not plain PCM"},
                          Case{"cut short", cut, "no sound data"}}) {
        std::string why;
        EXPECT_FALSE(parseWav(c.bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
}

// As the cases show, a slash becomes an underscore, and a name that is empty or begins with a dot
// gets one in front. Dots further in stay, so "piano.do" keeps its name.
TEST(SoundFiles, NoNameReachesOutsideTheFolder) {
    EXPECT_EQ(soundFileName("piano.do"), "piano.do.wav");
    EXPECT_EQ(soundFileName("../../etc/passwd"), "_.._.._etc_passwd.wav");
    EXPECT_EQ(soundFileName("/abs"), "_abs.wav");
    EXPECT_EQ(soundFileName(""), "_.wav");
    EXPECT_EQ(soundFileName(".hidden"), "_.hidden.wav");
}

}  // namespace
}  // namespace se
