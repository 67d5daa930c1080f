#pragma once
// `SoundOption`: the music volume slider. Nothing is saved: the mixer's scene value comes back on
// every start.

#include "platform/behaviour.h"

namespace se {

class SoundOption final : public Behaviour {
  public:
    static constexpr const char* kType = "SoundOption";
    SoundOption() {
        opFloat("SetBGM", [this](float volume) { SetBGM(volume); });
    }
    const char* typeName() const override { return kType; }

    // The slider's value goes to the music bus unchanged; its range is the parameter's range,
    // both set in the scene.
    void SetBGM(float volume) { world().setMixerFloat("BGMVol", volume); }
};

}  // namespace se
