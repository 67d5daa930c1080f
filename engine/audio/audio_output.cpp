/*
 * Turns the state of the running scene into sound on a SoundDevice. Opening it prepares a clip for
 * each sound in the scene definition; `onSound` then starts one-shots as they are reported, while
 * `update` moves the bus ramps and the music fader and passes the resulting gains to the device.
 * The ramps and the fader advance even without a device, so the values they report still follow
 * the scene. Object ids are looked up on the first update and again after a scene load.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

#include "engine/audio/al_device.h"
#include "engine/audio/clip_bank.h"

namespace se {

// `def` is kept by reference, and the moods later hold pointers into it, so it must outlive this
// object.
AudioOutput::AudioOutput(const content::SceneDef& def, Say say, AdOnScreen adOnScreen)
    : def_(def), say_(std::move(say)), adOnScreen_(std::move(adOnScreen)) {
    // The floors are gathered first because the starting gains need them. A scene without one of
    // these parameters keeps the -80 dB set in the header.
    for (const auto& p : def_.mixer) {
        if (p.name == kMusicParameter) musicFloorDb_ = p.min;
        if (p.name == kEffectsParameter) effectsFloorDb_ = p.min;
    }
    // The buses start where the scene's own values put them, so that a sound of the very first
    // frame is already as loud as the settings say (and silent when muted).
    MixInputs start;
    for (const auto& p : def_.mixer) {
        if (p.name == kMusicParameter) start.musicDb = p.value;
        if (p.name == kEffectsParameter) start.effectsDb = p.value;
        if (p.name == kMuteParameter) start.muted = p.value > 0.5f;
    }
    start.musicFloorDb = musicFloorDb_;
    start.effectsFloorDb = effectsFloorDb_;
    const BusGains g = busGains(start);
    // `set` is used here, not `step`, because the buses should begin at these gains.
    effectsRamp_.set(g.effects);
    musicRamp_.set(g.music);
}

AudioOutput::~AudioOutput() = default;

bool AudioOutput::open() {
    std::string problem;
    auto device = AlDevice::open(&problem);
    if (!device) {
        say_("school-escape: " + problem + "; the game runs silent");
        return false;
    }
    return open(std::move(device));
}

bool AudioOutput::open(std::unique_ptr<SoundDevice> device) {
    // A null device is refused without a message; the overload above reports a failed opening
    // itself.
    if (!device) return false;
    device_ = std::move(device);
    const auto music = musicSounds(def_);
    for (const auto& s : def_.sounds) {
        std::string problem;
        const SoundClip clip = makeClip(s, def_.root, music.count(s.name) > 0, &problem);
        if (!problem.empty()) say_("school-escape: " + problem + "; a tone stands in for it");
        // A clip the device could not take is still stored, with `kNone` as its buffer, and
        // `onSound` passes over it.
        clips_[s.name] = {device_->upload(clip.samples, clip.sampleRate), clip.music};
    }
    return true;
}

void AudioOutput::resolve(const Runtime& rt) {
    // Ids found for the previous scene are dropped before the names are looked up again.
    // `onSceneLoaded` clears `resolved_` so that this happens on the next update.
    moods_.clear();
    for (const auto& m : def_.moods) {
        Mood mood{{}, &m};
        for (const auto& name : m.whileLive) mood.whileLive.push_back(rt.find(name));
        moods_.push_back(std::move(mood));
    }
    dialogue_.clear();
    for (const auto& name : def_.dialogue) dialogue_.push_back(rt.find(name));
    resolved_ = true;
}

std::string AudioOutput::moodMusic(const Runtime& rt) const {
    const ObjectId camera = rt.activeCamera();
    // Without a living camera the boxes are tested against a default point.
    const Vec3 at = rt.alive(camera) ? rt.worldPosition(camera) : Vec3{};
    auto inside = [&](const content::BoxDef& b) {
        return at.x >= b.min.x && at.x <= b.max.x && at.y >= b.min.y && at.y <= b.max.y &&
               at.z >= b.min.z && at.z <= b.max.z;
    };
    // The first mood that fits wins, so order in the definition matters. An empty list sets no
    // condition: a mood with neither objects nor boxes fits everywhere and hides those after it.
    // Otherwise one live object and one box containing the camera are enough, edges included.
    for (const Mood& m : moods_) {
        const bool live =
            m.whileLive.empty() || std::any_of(m.whileLive.begin(), m.whileLive.end(),
                                               [&](ObjectId id) { return rt.live(id); });
        const bool near =
            m.def->near.empty() || std::any_of(m.def->near.begin(), m.def->near.end(), inside);
        if (live && near) return m.def->music;
    }
    return def_.music;
}

bool AudioOutput::dialogueOnScreen(const Runtime& rt) const {
    return std::any_of(dialogue_.begin(), dialogue_.end(),
                       [&](ObjectId id) { return rt.live(id); });
}

MixInputs AudioOutput::inputs(const Runtime& rt) const {
    MixInputs in;
    in.musicDb = rt.mixerFloat(kMusicParameter);
    in.musicFloorDb = musicFloorDb_;
    // A scene without an effects volume or a mute plays its effects at full and never mutes.
    const bool hasEffects = std::any_of(def_.mixer.begin(), def_.mixer.end(),
                                        [](const auto& p) { return p.name == kEffectsParameter; });
    in.effectsDb = hasEffects ? rt.mixerFloat(kEffectsParameter) : 0.0f;
    in.effectsFloorDb = effectsFloorDb_;
    in.muted = rt.mixerFloat(kMuteParameter) > 0.5f;
    in.dialogue = dialogueOnScreen(rt);
    in.adOnScreen = adOnScreen_ && adOnScreen_();
    return in;
}

void AudioOutput::update(const Runtime& rt) {
    if (!resolved_) resolve(rt);
    const double dt = rt.deltaTime();
    const BusGains target = busGains(inputs(rt));
    // Kept from before the step so that the end of this function can tell whether the effects bus
    // moved.
    const float effectsBefore = effectsRamp_.value();
    const float music = musicRamp_.step(target.music, dt);
    const float effects = effectsRamp_.step(target.effects, dt);
    if (musicOn_) fader_.want(moodMusic(rt));
    fader_.step(dt);
    if (!device_) return;

    const auto& weights = fader_.weights();
    // A track missing from the fader's weights has faded out, so its looping voice is stopped and
    // its source can serve another sound.
    for (auto it = musicVoices_.begin(); it != musicVoices_.end();) {
        if (!weights.count(it->first)) {
            device_->stop(it->second);
            it = musicVoices_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [track, weight] : weights) {
        auto voice = musicVoices_.find(track);
        if (voice == musicVoices_.end()) {
            auto clip = clips_.find(track);
            if (clip == clips_.end()) continue;
            // The voice starts at gain 0 and receives its real level just below, so a new track
            // does not burst in at full volume.
            voice = musicVoices_.emplace(track, device_->start(clip->second.buffer, 0, true)).first;
        }
        // During a cross-fade each track gets its share of the bus: with the music bus at 0.5, a
        // weight of 0.25 gives 0.125.
        device_->setGain(voice->second, music * weight);
    }

    // Finished one-shots are dropped first. The rest need a new gain only if the bus moved, since
    // `onSound` starts each at the bus's current value.
    std::erase_if(effects_, [&](SoundDevice::Voice v) { return !device_->playing(v); });
    if (effects != effectsBefore)
        for (SoundDevice::Voice v : effects_) device_->setGain(v, effects);
}

void AudioOutput::setPaused(bool paused) {
    if (device_) device_->setPaused(paused);
}

void AudioOutput::onSound(const SoundRecord& r) {
    if (!device_) return;
    auto it = clips_.find(r.sound);
    if (it == clips_.end() || it->second.buffer == SoundDevice::kNone) return;
    const SoundDevice::Voice v = device_->start(it->second.buffer, effectsRamp_.value(), false);
    // The device may have no source to give. Such a sound is neither tracked nor counted in
    // `played_`.
    if (v == SoundDevice::kNone) return;
    effects_.push_back(v);
    ++played_;
}

}  // namespace se
