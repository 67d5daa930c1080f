// OpenAL itself, heard through a device that plays into memory: a voice sounds at its gain, a
// loop goes on, a voice stopped or paused is quiet, and a voice whose source went to a newer
// sound is no longer that voice.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/al_device.h"

namespace se {
namespace {

constexpr int kRate = 44100;

std::vector<std::int16_t> tone(double seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * 1000 * i / kRate));
    return s;
}

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

struct Loopback : ::testing::Test {
    void SetUp() override {
        std::string why;
        device = AlDevice::openLoopback(kRate, &why);
        if (!device) GTEST_SKIP() << why;
    }
    std::unique_ptr<AlDevice> device;
};

TEST_F(Loopback, AVoiceSoundsAtItsGainAndEnds) {
    const auto b = device->upload(tone(0.2), kRate);
    ASSERT_NE(b, SoundDevice::kNone);
    EXPECT_LT(rms(device->render(2205)), 1e-4) << "nothing plays yet";
    const auto full = device->start(b, 1.0f, false);
    const double loud = rms(device->render(2205));
    EXPECT_GT(loud, 0.1);
    device->setGain(full, 0.25f);
    device->render(2205);  // the gain glides to its new value
    EXPECT_NEAR(rms(device->render(2205)) / loud, 0.25, 0.05);
    device->render(kRate / 5);
    EXPECT_FALSE(device->playing(full)) << "a one-shot ends";
    EXPECT_LT(rms(device->render(2205)), 1e-4);
}

TEST_F(Loopback, ALoopGoesOnUntilStoppedAndHoldsWhilePaused) {
    const auto loop = device->start(device->upload(tone(0.1), kRate), 1.0f, true);
    device->render(kRate / 2);
    EXPECT_TRUE(device->playing(loop));
    EXPECT_GT(rms(device->render(2205)), 0.1);
    device->setPaused(true);
    EXPECT_LT(rms(device->render(2205)), 1e-4);
    device->setPaused(false);
    EXPECT_GT(rms(device->render(2205)), 0.1);
    device->stop(loop);
    EXPECT_FALSE(device->playing(loop));
    EXPECT_LT(rms(device->render(2205)), 1e-4);
}

TEST_F(Loopback, WhenEveryVoiceIsTakenTheOldestEffectMakesRoomButNoLoop) {
    const auto b = device->upload(tone(2), kRate);
    const auto music = device->start(b, 0.1f, true);
    std::vector<SoundDevice::Voice> effects;
    for (int i = 0; i < 40; ++i) effects.push_back(device->start(b, 0.1f, false));
    EXPECT_TRUE(device->playing(music));
    EXPECT_FALSE(device->playing(effects.front())) << "its source went to a newer sound";
    EXPECT_TRUE(device->playing(effects.back()));
    device->setGain(effects.front(), 1.0f);  // a stale voice changes nothing, and is no error
    EXPECT_EQ(device->start(SoundDevice::kNone, 1, false), SoundDevice::kNone);
    EXPECT_EQ(device->upload({}, kRate), SoundDevice::kNone);
}

}  // namespace
}  // namespace se
