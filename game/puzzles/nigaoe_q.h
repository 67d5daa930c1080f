#pragma once
// `NigaoeQ`: the portrait whose three eyes are buttons; right, centre, centre, left, left opens
// the lower drawer of the chest, where the handle lies.

#include <array>

#include "game/puzzles/cues.h"
#include "game/puzzles/press_rules.h"

namespace se {

class NigaoeQ final : public CueBehaviour {
  public:
    static constexpr const char* kType = "NigaoeQ";
    NigaoeQ();
    const char* typeName() const override { return kType; }

    // Progress of the left eye (0 or 1), the centre eye (0, 1 or 2) and the right eye (0 or 1).
    // They start at 0 and are not set at start-up.
    Value<int> L{this, "L"};
    Value<int> C{this, "C"};
    Value<int> R{this, "R"};

  private:
    void press(std::size_t eye);

    struct Handles {
        const SceneObject* eye;
        const Clip* clip;
    };
    Cues cues_;
    std::array<Handles, 3> eyes_{};
    SoundRef se_;
};

}  // namespace se
