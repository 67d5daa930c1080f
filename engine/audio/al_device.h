#pragma once
// The sound device through OpenAL: OpenAL Soft on the desktop, the browser's Web Audio through
// emscripten's own OpenAL. Opening the device is the only part that differs between them, and it
// is all in `open` and `openLoopback`.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_device.h"

namespace se {

class AlDevice final : public SoundDevice {
  public:
    // The system's default output; null, and why in `problem`, when there is none.
    static std::unique_ptr<AlDevice> open(std::string* problem);
    // A device that plays into memory at `sampleRate`, read with `render` (OpenAL Soft only):
    // for tests, which must hear the mix on a machine without speakers.
    static std::unique_ptr<AlDevice> openLoopback(int sampleRate, std::string* problem);
    ~AlDevice() override;
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // The next `frames` of a loopback device's output, as mono floats (the mean of its channels).
    std::vector<float> render(int frames);

    Buffer upload(const std::vector<std::int16_t>& samples, int sampleRate) override;
    Voice start(Buffer buffer, float gain, bool loop) override;
    void setGain(Voice voice, float gain) override;
    bool playing(Voice voice) const override;
    void stop(Voice voice) override;
    void setPaused(bool paused) override;

  private:
    struct Handles;  // the device and its context, whose types differ between OpenALs
    explicit AlDevice(std::unique_ptr<Handles> handles);
    bool valid(Voice voice) const;

    std::unique_ptr<Handles> al_;
    std::vector<unsigned> buffers_;
    // Sources are made once; a voice is a source and the generation it was started in, so a
    // voice whose source went to a newer sound is no longer that source.
    std::vector<unsigned> sources_;
    std::vector<int> generation_;
    std::size_t nextSteal_ = 0;
};

}  // namespace se
