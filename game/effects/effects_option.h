#pragma once
// `EffectsOption`: the effects volume slider and the mute button of the sound panel, beside the
// music slider. Both are mixer parameters of the scene ("SEVol" in decibels, "Mute" 0 or 1), so
// the game stays headless; the front-end keeps them in the player's settings and hands them back
// as the scene's starting values.

#include "platform/behaviour.h"

namespace se {

class EffectsOption final : public Behaviour {
  public:
    static constexpr const char* kType = "EffectsOption";
    static constexpr const char* kEffectsParameter = "SEVol";
    static constexpr const char* kMuteParameter = "Mute";

    EffectsOption() {
        opFloat("SetSE", [this](float volume) { SetSE(volume); });
        op("PushButtonMute", [this] { PushButtonMute(); });
    }
    const char* typeName() const override { return kType; }

    void start() override { showMute(); }

    void SetSE(float volume) { world().setMixerFloat(kEffectsParameter, volume); }
    void PushButtonMute() {
        world().setMixerFloat(kMuteParameter, muted() ? 0.0f : 1.0f);
        showMute();
    }

    // The button says what it does next: "Mute" while the sound is on, "Sound on" while muted.
    ObjField MuteButton{this, "MuteButton"};

  private:
    bool muted() const { return world().mixerFloat(kMuteParameter) > 0.5f; }
    void showMute() { MuteButton.setText(muted() ? "menu.unmute" : "menu.mute"); }
};

}  // namespace se
