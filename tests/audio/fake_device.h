#pragma once
// A sound device that remembers what it was told: which buffer each voice plays, at what gain,
// looping or not, and whether it still plays.

#include <vector>

#include "engine/audio/sound_device.h"

namespace se::test {

struct FakeDevice final : SoundDevice {
    struct VoiceState {
        Buffer buffer;
        float gain;
        bool loop;
        bool playing = true;
    };
    std::vector<std::size_t> bufferSizes;
    std::vector<VoiceState> voices;
    bool paused = false;

    Buffer upload(const std::vector<std::int16_t>& s, int) override {
        bufferSizes.push_back(s.size());
        return static_cast<Buffer>(bufferSizes.size() - 1);
    }
    Voice start(Buffer b, float gain, bool loop) override {
        voices.push_back({b, gain, loop});
        return static_cast<Voice>(voices.size() - 1);
    }
    void setGain(Voice v, float gain) override {
        voices.at(static_cast<std::size_t>(v)).gain = gain;
    }
    bool playing(Voice v) const override { return voices.at(static_cast<std::size_t>(v)).playing; }
    void stop(Voice v) override { voices.at(static_cast<std::size_t>(v)).playing = false; }
    void setPaused(bool p) override { paused = p; }

    // The voices still playing that loop (music) or not (effects).
    std::vector<VoiceState> sounding(bool loop) const {
        std::vector<VoiceState> out;
        for (const auto& v : voices)
            if (v.playing && v.loop == loop) out.push_back(v);
        return out;
    }
};

}  // namespace se::test
