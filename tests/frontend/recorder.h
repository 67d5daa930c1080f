#pragma once
// A behaviour for front-end tests: it records every operation a tap or key reaches, by name.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace se::test {

class Recorder final : public Behaviour {
  public:
    static constexpr const char* kType = "Recorder";
    const char* typeName() const override { return kType; }

    Recorder() {
        for (const char* name :
             {"PushButtonBox", "PushButtonBtn", "PushButtonRight", "PushButtonLeft",
              "PushButtonPanelF", "PushButtonMenu", "PushButtonBack"})
            op(name, [this, name] { calls.emplace_back(name); });
        opFloat("SetVolume", [this](float v) { volumes.push_back(v); });
    }

    std::vector<std::string> calls;
    std::vector<float> volumes;
};

}  // namespace se::test
