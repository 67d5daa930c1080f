#pragma once
// `EnviromentController`: the brightness panel. Seven ambient light levels, each with two markers
// that show which level is set, and one extra light that can be switched on and off. Nothing is
// saved: the scene's values come back on every start.

#include <array>
#include <memory>

#include "platform/behaviour.h"

namespace se {

class EnviromentController final : public Behaviour {
  public:
    static constexpr const char* kType = "EnviromentController";
    EnviromentController();
    const char* typeName() const override { return kType; }

    void PushButtonLightS();
    void PushButtonLightSF();

    // The click of a level button and of switching the extra light on; switching it off.
    SoundField se{this, "se"};
    SoundField se1{this, "se1"};
    ObjField LightS{this, "LightS"};

  private:
    void setLevel(std::size_t level);

    // Per level: its marker and its second marker.
    std::array<std::array<std::unique_ptr<ObjField>, 2>, 7> markers_;
};

}  // namespace se
