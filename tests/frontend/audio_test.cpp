// The sound: tones made from the content's numbers, the music bus in decibels, and a game that
// goes on silent when there is no audio device.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_output.h"
#include "engine/audio/bus_volume.h"
#include "engine/audio/synth.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

constexpr int kRate = 44100;

int signChanges(const std::vector<std::int16_t>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST(Synth, TonesHaveTheirLengthPitchAndQuietEnds) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Noise}) {
        const auto s = synthesize(w, 440, 0.25f, kRate);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate / 4));
        EXPECT_EQ(s.front(), 0) << "no click at the start";
        EXPECT_EQ(s.back(), 0) << "no click at the end";
        EXPECT_GT(*std::max_element(s.begin(), s.end()), 5000) << "audible";
    }
    // Two sign changes per period: 440 Hz for a quarter second is 220 of them.
    EXPECT_NEAR(signChanges(synthesize(Wave::Sine, 440, 0.25f, kRate)), 220, 3);
    EXPECT_NEAR(signChanges(synthesize(Wave::Square, 880, 0.25f, kRate)), 440, 3);
    EXPECT_EQ(synthesize(Wave::Noise, 0, 0.1f, kRate), synthesize(Wave::Noise, 0, 0.1f, kRate))
        << "the same sound every time";
    EXPECT_EQ(waveNamed("triangle"), Wave::Triangle);
    EXPECT_EQ(waveNamed("hum"), Wave::Sine);
}

TEST(Synth, TheWavFileReadsBackAsTheSamples) {
    const auto samples = synthesize(Wave::Sine, 660, 0.1f, 22050);
    const auto wav = wavFile(samples, 22050);
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1,
                               &format, &buf, &len))
        << SDL_GetError();
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(len, samples.size() * 2);
    EXPECT_EQ(std::memcmp(buf, samples.data(), len), 0);
    SDL_FreeWAV(buf);
}

TEST(BusVolume, FollowsDecibelsWithTheBottomOfTheRangeSilent) {
    struct Case {
        float db, gain;
    };
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-40, 0.01f},
                          Case{6, 1}, Case{-80, 0}, Case{-95, 0}})
        EXPECT_NEAR(gainOfDecibels(c.db, -80), c.gain, 1e-4) << c.db << " dB";
    EXPECT_EQ(mixerVolume(1), 128);
    EXPECT_EQ(mixerVolume(0.5f), 64);
    EXPECT_EQ(mixerVolume(0), 0);
}

const std::string kScene = test::sceneText("", R"(
  "mixer": {"BGMVol": {"min": -80, "max": 0, "value": 0}}, "music": "bgm",
  "sounds": {"bgm": {"frequency": 220, "seconds": 1, "wave": "triangle"},
             "click": {"frequency": 880, "seconds": 0.1, "wave": "square"}},)");

struct AudioDriver {
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioOutput, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    AudioDriver none("no-such-driver");
    test::Fixture f{kScene};
    std::vector<std::string> said;
    AudioOutput audio(f.rt().def(), [&](const std::string& l) { said.push_back(l); });
    EXPECT_FALSE(audio.open());
    EXPECT_TRUE(audio.silent());
    audio.startMusic();
    audio.onSound({0, "o", "b", "se", "click"});
    audio.onSound({0, "o", "b", "se", "click"});
    audio.update(f.rt());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the game runs silent"), std::string::npos) << said[0];
    EXPECT_EQ(audio.played(), 0);
}

TEST(AudioOutput, PlaysEverySoundAndTheMusicBusFollowsTheSlider) {
    AudioDriver dummy("dummy");
    test::Fixture f{kScene};
    std::vector<std::string> said;
    AudioOutput audio(f.rt().def(), [&](const std::string& l) { said.push_back(l); });
    ASSERT_TRUE(audio.open()) << (said.empty() ? "" : said[0]);
    audio.startMusic();
    audio.onSound({0, "o", "b", "se", "click"});
    audio.onSound({0, "o", "b", "se", "no-such-sound"});
    EXPECT_EQ(audio.played(), 1);
    audio.update(f.rt());
    EXPECT_EQ(audio.musicVolume(), 128);
    f.rt().setMixerFloat("BGMVol", -20);
    audio.update(f.rt());
    EXPECT_EQ(audio.musicVolume(), 13);
    f.rt().setMixerFloat("BGMVol", -80);
    audio.update(f.rt());
    EXPECT_EQ(audio.musicVolume(), 0) << "the slider at the bottom is silence";
    EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace se
