/*
 * Plays mono 16-bit sounds through a fixed pool of OpenAL sources. Both ways of opening create a
 * device and a context and hand them to the private constructor, which makes the context current
 * and generates the pool. `upload` then turns samples into a buffer index, and `start` puts that
 * buffer on a source and returns a voice number. `setGain`, `playing` and `stop` unpack that
 * number and act only while the source still belongs to that voice.
 */
#include "engine/audio/al_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

namespace se {

namespace {

constexpr int kSources = 32;  // enough for the music of two moods and a burst of effects

// A voice packs its source and that source's generation.
constexpr int kGenerations = 1 << 20;
// Source 5 in generation 3 gives 5 + 32 * 3 = 101, and 101 % 32 and 101 / 32 give back 5 and 3.
// The largest voice is 31 + 32 * (2^20 - 1) = 33554431, which fits in a 32-bit int.
int voiceOf(std::size_t source, int generation) {
    return static_cast<int>(source) + kSources * generation;
}

}  // namespace

// Holds plain pointers with no cleanup of its own; the AlDevice destructor destroys the context
// and closes the device.
struct AlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
#ifdef ALC_SOFT_loopback
    LPALCRENDERSAMPLESSOFT render = nullptr;
#endif
};

AlDevice::AlDevice(std::unique_ptr<Handles> handles) : al_(std::move(handles)) {
    // AL calls act on the current context, so this must come before the sources are generated.
    alcMakeContextCurrent(al_->context);
    sources_.resize(kSources);
    alGenSources(kSources, sources_.data());
    generation_.assign(kSources, 0);
}

AlDevice::~AlDevice() {
    alcMakeContextCurrent(al_->context);
    // The order matters. OpenAL refuses to delete a buffer still attached to a source, so the
    // sources go first, and the context is released before it is destroyed and its device closed.
    for (unsigned s : sources_) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
}

std::unique_ptr<AlDevice> AlDevice::open(std::string* problem) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (problem) *problem = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        if (problem) *problem = "the audio device refused a context";
        // No AlDevice exists yet to close the device, so each failure after opening must do it
        // here.
        alcCloseDevice(device);
        return nullptr;
    }
    auto h = std::make_unique<Handles>();
    h->device = device;
    h->context = context;
    return std::unique_ptr<AlDevice>(new AlDevice(std::move(h)));
}

std::unique_ptr<AlDevice> AlDevice::openLoopback(int sampleRate, std::string* problem) {
#ifdef ALC_SOFT_loopback
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (problem) *problem = "this OpenAL cannot play into memory";
        return nullptr;
    }
    // The extension's functions are looked up, not linked: another OpenAL may lack them.
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both functions must be found before the device is opened; otherwise it stays null and the
    // check below reports the failure.
    ALCdevice* device = openLoop && render ? openLoop(nullptr) : nullptr;
    if (!device) {
        if (problem) *problem = "no loopback device";
        return nullptr;
    }
    // Pairs of attribute and value, ended by 0. `render` relies on this format: it reads
    // interleaved floats, two per frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        if (problem) *problem = "the loopback device refused float stereo";
        alcCloseDevice(device);
        return nullptr;
    }
    auto h = std::make_unique<Handles>();
    h->device = device;
    h->context = context;
    h->loopback = true;
    h->render = render;
    return std::unique_ptr<AlDevice>(new AlDevice(std::move(h)));
#else
    (void)sampleRate;
    if (problem) *problem = "this OpenAL cannot play into memory";
    return nullptr;
#endif
}

std::vector<float> AlDevice::render(int frames) {
    std::vector<float> mono;
#ifdef ALC_SOFT_loopback
    // Only a loopback device has a render function to call, so a device from `open` gives an empty
    // result.
    if (!al_->loopback || frames <= 0) return mono;
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    al_->render(al_->device, stereo.data(), frames);
    // Each frame becomes the mean of its pair: left 0.2 and right 0.6 give 0.4.
    mono.resize(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
#else
    (void)frames;
#endif
    return mono;
}

SoundDevice::Buffer AlDevice::upload(const std::vector<std::int16_t>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return kNone;
    ALuint b = 0;
    // Clears any error left by an earlier call, so the check below reports only on this upload.
    alGetError();
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return kNone;
    }
    // Callers get an index into `buffers_`, not OpenAL's own name. Buffers are only appended until
    // the destructor, so an index stays good for the device's life.
    buffers_.push_back(b);
    return static_cast<Buffer>(buffers_.size() - 1);
}

SoundDevice::Voice AlDevice::start(Buffer buffer, float gain, bool loop) {
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= buffers_.size()) return kNone;
    // A free source, else the oldest effect: a new tap is worth more than the tail of an old one.
    std::size_t pick = sources_.size();
    // Paused sources count as busy, so a sound held by `setPaused` is not taken for a free one.
    for (std::size_t i = 0; i < sources_.size() && pick == sources_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) pick = i;
    }
    // The cursor carries on from where the last search stopped, so successive steals move round
    // the pool. Looping sources, which carry the music, are passed over; if all 32 loop, the new
    // sound is dropped.
    for (std::size_t tries = 0; pick == sources_.size() && tries < sources_.size(); ++tries) {
        const std::size_t i = nextSteal_++ % sources_.size();
        ALint looping = 0;
        alGetSourcei(sources_[i], AL_LOOPING, &looping);
        if (!looping) pick = i;
    }
    if (pick == sources_.size()) return kNone;
    const unsigned s = sources_[pick];
    // A source must be stopped before its buffer can be changed, and a stolen one may still be
    // playing.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<std::size_t>(buffer)]));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // no position: the game's sound is not in space
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_GAIN, gain);
    alSourcePlay(s);
    // The new generation makes voices handed out earlier for this source invalid, so their owners
    // cannot change or stop the new sound. It wraps to 0 after 1048575 to keep voice numbers
    // within range.
    generation_[pick] = (generation_[pick] + 1) % kGenerations;
    return voiceOf(pick, generation_[pick]);
}

bool AlDevice::valid(Voice v) const {
    if (v < 0) return false;
    const std::size_t s = static_cast<std::size_t>(v % kSources);
    // The remainder lies between 0 and 31, so the index is in range once negative voices are
    // turned away.
    return generation_[s] == v / kSources;
}

void AlDevice::setGain(Voice v, float gain) {
    if (valid(v)) alSourcef(sources_[static_cast<std::size_t>(v % kSources)], AL_GAIN, gain);
}

bool AlDevice::playing(Voice v) const {
    if (!valid(v)) return false;
    ALint state = 0;
    alGetSourcei(sources_[static_cast<std::size_t>(v % kSources)], AL_SOURCE_STATE, &state);
    // A paused voice still counts as playing; otherwise AudioOutput would forget its paused
    // effects when it clears out finished ones.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void AlDevice::stop(Voice v) {
    if (valid(v)) alSourceStop(sources_[static_cast<std::size_t>(v % kSources)]);
}

void AlDevice::setPaused(bool paused) {
    for (unsigned s : sources_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // The state is checked both ways because `alSourcePlay` restarts a playing source from the
        // beginning and would revive one that had finished.
        if (paused && state == AL_PLAYING) alSourcePause(s);
        if (!paused && state == AL_PAUSED) alSourcePlay(s);
    }
}

}  // namespace se
