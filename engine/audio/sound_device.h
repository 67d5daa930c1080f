#pragma once
// Where the mixed sound goes: buffers of samples and voices that play them at a gain. The mixer
// (audio_output.h) decides what plays and how loud; a device only does as it is told. OpenAL is
// the device on every platform (al_device.h); the tests use one that remembers what it was told.

#include <cstdint>
#include <vector>

namespace se {

class SoundDevice {
  public:
    using Buffer = int;
    using Voice = int;
    static constexpr int kNone = -1;

    virtual ~SoundDevice() = default;
    // Mono 16-bit samples; kNone when the device cannot take them.
    virtual Buffer upload(const std::vector<std::int16_t>& samples, int sampleRate) = 0;
    // Starts a buffer at a gain (0 to 1), once or looping; kNone when it cannot.
    virtual Voice start(Buffer buffer, float gain, bool loop) = 0;
    virtual void setGain(Voice voice, float gain) = 0;
    // False once a voice has ended or was stopped (or taken for a newer sound).
    virtual bool playing(Voice voice) const = 0;
    virtual void stop(Voice voice) = 0;
    // The app in the background: everything holds, and goes on where it was.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace se
