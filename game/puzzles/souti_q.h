#pragma once
// `SoutiQ`: the ghost-banishing device, on the object "GameManager" beside the game manager. Its
// close-up shows five two-position switches and one main button. With the blue setting, the main
// button banishes the blue ghost while it is in view; with the red setting, the red one. Each
// ghost can be banished once.

#include <array>

#include "game/effects/camera_shake.h"
#include "game/puzzles/cues.h"

namespace se {

class SoutiQ final : public CueBehaviour {
  public:
    static constexpr const char* kType = "SoutiQ";
    SoutiQ();
    const char* typeName() const override { return kType; }
    void start() override;

    void PushButtonBlueOn();
    void PushButtonRedOn();
    // Called by the game manager when it rebuilds a saved game past the blue ghost.
    void SoutiBSet() { doesHaveBlueSet = true; }

    // The states of a switch.
    static constexpr int Color_1 = 0, Color_2 = 1;

    // The five switch buttons, each with an image whose sprite shows its state, and the pictures
    // of state 0 and state 1.
    ObjList buttonLamp{this, "buttonLamp"};
    SpriteList buttonPicture{this, "buttonPicture"};
    // The position of each switch, 0 down and 1 up; each equals its switch's state.
    Value<int> One{this, "One"};
    Value<int> Two{this, "Two"};
    Value<int> Three{this, "Three"};
    Value<int> Four{this, "Four"};
    Value<int> Five{this, "Five"};
    // The switches show the blue setting, the red setting (never both).
    Flag doesHaveBlue{this, "doesHaveBlue"};
    Flag doesHaveRed{this, "doesHaveRed"};
    // The ghost is in view.
    Flag doesHaveBlueG{this, "doesHaveBlueG"};
    Flag doesHaveRedG{this, "doesHaveRedG"};
    // The ghost has been banished.
    Flag doesHaveBlueSet{this, "doesHaveBlueSet"};
    Flag doesHaveRedSet{this, "doesHaveRedSet"};
    BehaviourField<CameraShake> shake{this, "shake"};
    // The scene object "GameManager", found by name at start-up.
    SceneObject GManager;

  private:
    void PushButtonLamp(std::size_t switchNo);
    void ChangeButtonColor(std::size_t buttonNo);

    std::array<int, 5> buttonColor{};
    struct Switch {
        Value<int>* position;
        const SceneObject* down;
        const SceneObject* up;
    };
    Cues cues_;
    std::array<Switch, 5> switches_{};
    SoundRef se_;
};

}  // namespace se
