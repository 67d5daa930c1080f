#pragma once
// `JankenTrigger`: tells the game manager whether an object tagged "Gu" is inside its trigger
// volume, and logs each change.

#include "platform/behaviour.h"

namespace se {

class JankenTrigger final : public Behaviour {
  public:
    static constexpr const char* kType = "JankenTrigger";
    JankenTrigger();
    const char* typeName() const override { return kType; }
    void start() override;
    void onTriggerEnter(const SceneObject& other, std::string_view tag) override;
    void onTriggerExit(const SceneObject& other, std::string_view tag) override;

    // The scene object "GameManager", found by name at start-up.
    SceneObject GManager;

  private:
    OpRef set_, off_;
};

}  // namespace se
