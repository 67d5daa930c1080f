#pragma once
// The game's sound: every sound the runtime records plays as a one-shot on the effects bus, and
// the music of the mood on screen loops on the music bus, one mood cross-fading into the next.
// The buses follow the scene's mixer parameters ("BGMVol", "SEVol", "Mute"), the music ducks
// under dialogue, and an advertisement on the full screen silences both (mix.h). With no audio
// device the game runs silent: that is said once, never treated as an error. Which sound played
// stays in the runtime's records either way; this only makes it heard.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mix.h"
#include "engine/audio/sound_device.h"
#include "engine/runtime/runtime.h"

namespace se {

class AudioOutput final : public RuntimeListener {
  public:
    using Say = std::function<void(const std::string&)>;
    using AdOnScreen = std::function<bool()>;
    static constexpr const char* kMusicParameter = "BGMVol";
    static constexpr const char* kEffectsParameter = "SEVol";
    static constexpr const char* kMuteParameter = "Mute";

    AudioOutput(const content::SceneDef& def, Say say, AdOnScreen adOnScreen = {});
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the system's device and prepares every sound; false (and one line said) when it
    // runs silent. The second form plays on a device of the caller's.
    bool open();
    bool open(std::unique_ptr<SoundDevice> device);
    bool silent() const { return !device_; }
    // From now on the music of the mood on screen plays.
    void startMusic() { musicOn_ = true; }
    // Once a frame, after the runtime's: the moods, the duck and the buses follow the scene.
    void update(const Runtime& rt);
    void setPaused(bool paused);

    // The buses' gains as last given to the device, the music track wanted now and the weight of
    // each that still sounds, and the one-shots started so far (tests, benchmarks).
    BusGains gains() const { return {musicRamp_.value(), effectsRamp_.value()}; }
    const std::string& musicWanted() const { return fader_.wanted(); }
    const std::map<std::string, float>& musicWeights() const { return fader_.weights(); }
    int played() const { return played_; }

    void onSound(const SoundRecord& r) override;
    void onSceneLoaded() override { resolved_ = false; }

  private:
    struct Mood {
        std::vector<ObjectId> whileLive;
        const content::MoodDef* def;
    };
    void resolve(const Runtime& rt);
    std::string moodMusic(const Runtime& rt) const;
    bool dialogueOnScreen(const Runtime& rt) const;
    MixInputs inputs(const Runtime& rt) const;

    const content::SceneDef& def_;
    Say say_;
    AdOnScreen adOnScreen_;
    std::unique_ptr<SoundDevice> device_;
    struct Prepared {
        SoundDevice::Buffer buffer = SoundDevice::kNone;
        bool music = false;
    };
    std::map<std::string, Prepared> clips_;
    bool resolved_ = false;
    std::vector<Mood> moods_;
    std::vector<ObjectId> dialogue_;
    float musicFloorDb_ = -80, effectsFloorDb_ = -80;
    bool musicOn_ = false;
    MusicFader fader_;
    std::map<std::string, SoundDevice::Voice> musicVoices_;
    std::vector<SoundDevice::Voice> effects_;
    Ramp musicRamp_, effectsRamp_;
    int played_ = 0;
};

}  // namespace se
