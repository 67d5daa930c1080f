#pragma once
// The game's sound through SDL2_mixer: every sound the runtime records is played as a one-shot,
// and the scene's music track loops on a bus of its own whose volume follows the mixer parameter
// "BGMVol". With no audio device the game runs silent: that is said once, never treated as an
// error.

#include <functional>
#include <map>
#include <string>

#include "engine/runtime/runtime.h"

struct Mix_Chunk;

namespace se {

class AudioOutput final : public RuntimeListener {
  public:
    using Say = std::function<void(const std::string&)>;
    static constexpr const char* kMusicParameter = "BGMVol";

    AudioOutput(const content::SceneDef& def, Say say);
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device and prepares every sound; false (and one line said) when it runs silent.
    bool open();
    bool silent() const { return !open_; }
    // Starts the scene's music track, if it has one.
    void startMusic();
    // Once a frame: the music bus follows "BGMVol".
    void update(const Runtime& rt);
    void setPaused(bool paused);
    // The mixer volume (0 to 128) the music bus was last given; -1 before any.
    int musicVolume() const { return musicVolume_; }
    // One-shots started so far (for tests and the benchmarks).
    int played() const { return played_; }

    void onSound(const SoundRecord& r) override;

  private:
    Mix_Chunk* chunkFor(const content::SoundDef& s);

    const content::SceneDef& def_;
    Say say_;
    bool open_ = false;
    bool audioStarted_ = false;
    int rate_ = 44100;
    std::map<std::string, Mix_Chunk*> chunks_;
    float floorDb_ = -80;
    int musicVolume_ = -1;
    bool musicPlaying_ = false;
    int played_ = 0;
};

}  // namespace se
