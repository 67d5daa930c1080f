/*
 * Carries the effects volume and the mute between the settings file, the scene definition and the
 * running mixer. applyKeptSound puts loaded values into the definition, and KeptSound takes its
 * baseline from there, so construct it afterwards or the kept values look like a change. From then
 * on afterFrame compares the mixer with that baseline and flush saves.
 */
#include "apps/school-escape/kept_sound.h"

#include <algorithm>
#include <iostream>

#include "engine/audio/audio_output.h"

namespace se {

namespace {

constexpr int kRestFrames = 30;  // half a second without change: the finger has let go

content::MixerParamDef* param(content::SceneDef& def, const char* name) {
    for (auto& p : def.mixer)
        if (p.name == name) return &p;
    return nullptr;
}

// The sliders of the effects volume: those whose change sets it.
void setEffectsSliders(content::SceneDef& def, float db) {
    for (auto& o : def.objects)
        if (o.ui.kind == content::UiKind::Slider && o.ui.onChange &&
            o.ui.onChange->operation == "SetSE")
            o.ui.value = std::clamp(db, o.ui.min, o.ui.max);
}

void setValues(content::SceneDef& def, float db, bool muted) {
    if (auto* p = param(def, AudioOutput::kEffectsParameter)) {
        // The sliders get this clamped value, then clamp it again to their own range.
        p->value = std::clamp(db, p->min, p->max);
        setEffectsSliders(def, p->value);
    }
    if (auto* p = param(def, AudioOutput::kMuteParameter)) p->value = muted ? 1.0f : 0.0f;
}

}  // namespace

void applyKeptSound(content::SceneDef& def, const SoundSettings& kept) {
    const auto* e = param(def, AudioOutput::kEffectsParameter);
    const auto* m = param(def, AudioOutput::kMuteParameter);
    // A value absent from the settings falls back to what the scene already holds.
    setValues(def, kept.effectsDb.value_or(e ? e->value : 0.0f),
              kept.muted.value_or(m && m->value > 0.5f));
}

KeptSound::KeptSound(content::SceneDef& def, std::filesystem::path settingsFile)
    : def_(def), file_(std::move(settingsFile)) {
    if (const auto* e = param(def_, AudioOutput::kEffectsParameter)) effectsDb_ = e->value;
    if (const auto* m = param(def_, AudioOutput::kMuteParameter)) muted_ = m->value > 0.5f;
}

void KeptSound::afterFrame(const Runtime& rt) {
    const float db = rt.mixerFloat(AudioOutput::kEffectsParameter);
    const bool muted = rt.mixerFloat(AudioOutput::kMuteParameter) > 0.5f;
    if (db != effectsDb_ || muted != muted_) {
        effectsDb_ = db;
        muted_ = muted;
        setValues(def_, db, muted);
        dirty_ = true;
        // Every change restarts the count, so a drag is written once, on the 30th unchanged frame
        // after its last change.
        steadyFrames_ = 0;
        return;
    }
    if (dirty_ && ++steadyFrames_ >= kRestFrames) flush();
}

void KeptSound::flush() {
    if (!dirty_) return;
    // Cleared before the write, so a failing save is reported once and not tried again until the
    // next change.
    dirty_ = false;
    std::string error;
    if (!saveSoundSettings(file_, effectsDb_, muted_, &error))
        std::cerr << "school-escape: the sound settings are not kept: " << error << "\n";
}

}  // namespace se
