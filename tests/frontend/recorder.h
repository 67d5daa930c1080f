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
        // A timed sequence of two steps, 2 s and 5 s after the tap.
        const StepId last = step("SceneEnd", [this] { calls.emplace_back("SceneEnd"); });
        const StepId first = step("SceneMid", [this, last] {
            calls.emplace_back("SceneMid");
            after(3, last);
        });
        op("PushButtonScene", [this, first] {
            calls.emplace_back("PushButtonScene");
            after(2, first);
        });
    }

    std::vector<std::string> calls;
    std::vector<float> volumes;
};

}  // namespace se::test
