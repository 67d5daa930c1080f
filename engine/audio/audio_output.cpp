#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/bus_volume.h"
#include "engine/audio/synth.h"

namespace se {

namespace {

constexpr int kMusicChannel = 0;  // reserved: one-shots never take it
constexpr int kChannels = 24;

}  // namespace

AudioOutput::AudioOutput(const content::SceneDef& def, Say say) : def_(def), say_(std::move(say)) {
    for (const auto& p : def_.mixer)
        if (p.name == kMusicParameter) floorDb_ = p.min;
}

AudioOutput::~AudioOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(rate_, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        say_(std::string("school-escape: no audio device (") + SDL_GetError() +
             "); the game runs silent");
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioStarted_ = true;
    open_ = true;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate_, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    for (const auto& s : def_.sounds) chunks_[s.name] = chunkFor(s);
    return true;
}

Mix_Chunk* AudioOutput::chunkFor(const content::SoundDef& s) {
    if (!s.file.empty()) {
        const auto path = (std::filesystem::path(def_.root) / s.file).string();
        if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) return c;
        say_("school-escape: cannot play the sound file " + path + " (" + Mix_GetError() +
             "); a tone stands in for it");
    }
    const auto wav = wavFile(synthesize(waveNamed(s.wave), s.frequency, s.seconds, rate_), rate_);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

void AudioOutput::startMusic() {
    if (!open_ || def_.music.empty() || musicPlaying_) return;
    auto it = chunks_.find(def_.music);
    if (it == chunks_.end() || !it->second) return;
    Mix_PlayChannel(kMusicChannel, it->second, -1);
    musicPlaying_ = true;
}

void AudioOutput::update(const Runtime& rt) {
    const int v = mixerVolume(gainOfDecibels(rt.mixerFloat(kMusicParameter), floorDb_));
    if (v == musicVolume_) return;
    musicVolume_ = v;
    if (open_) Mix_Volume(kMusicChannel, v);
}

void AudioOutput::setPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioOutput::onSound(const SoundRecord& r) {
    if (!open_) return;
    auto it = chunks_.find(r.sound);
    if (it == chunks_.end() || !it->second) return;
    if (Mix_PlayChannel(-1, it->second, 0) >= 0) ++played_;
}

}  // namespace se
