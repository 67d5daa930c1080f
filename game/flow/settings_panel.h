#pragma once
// `SettingsPanel`: the player's reading choices in the menu's settings panel, switched live: the
// language of every text and label (English or Japanese) and normal or large text. A mark stands
// by the choice in force, whichever way it was made (the panel, the terminal's `language`, the
// command line), so the panel follows it every frame it is open. The app keeps the choices in
// the player's settings file.

#include "platform/behaviour.h"

namespace se {

class SettingsPanel final : public Behaviour {
  public:
    static constexpr const char* kType = "SettingsPanel";
    SettingsPanel();
    const char* typeName() const override { return kType; }
    void update() override;
    // Once the marks stand by the choices in force, a frame changes nothing until a choice is
    // made, which only a tap or a command does: the explorer's quiet frames then pass the panel.
    bool idleUpdate() const override;

  private:
    ObjField LanguageEnMark{this, "LanguageEnMark"};
    ObjField LanguageJaMark{this, "LanguageJaMark"};
    ObjField TextNormalMark{this, "TextNormalMark"};
    ObjField TextLargeMark{this, "TextLargeMark"};
};

}  // namespace se
