#pragma once
// `KinkoQ`: the safe with four number buttons, zero to three, that opens after two, three, zero,
// one, two. The device lies inside.

#include <array>

#include "game/puzzles/cues.h"
#include "game/puzzles/press_rules.h"

namespace se {

class KinkoQ final : public CueBehaviour {
  public:
    static constexpr const char* kType = "KinkoQ";
    KinkoQ();
    const char* typeName() const override { return kType; }

    // Progress flags (0 or 1) of the buttons zero, one, two and three. They start at 0 and are
    // not set at start-up.
    Value<int> Z{this, "Z"};
    Value<int> O{this, "O"};
    Value<int> T{this, "T"};
    Value<int> Th{this, "Th"};

  private:
    void press(std::size_t button);

    struct Handles {
        const SceneObject* button;
        const Clip* clip;
    };
    Cues cues_;
    std::array<Handles, 4> buttons_{};
    SoundRef se_;
};

}  // namespace se
