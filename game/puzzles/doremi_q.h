#pragma once
// `DoremiQ`: the piano in the music room. Its working keys open it on si, mi, so, la; its inert
// keys play the same notes and follow nothing. The game manager shows one set at a time: the
// inert one until the sheet music is found.

#include <array>

#include "game/puzzles/cues.h"
#include "game/puzzles/press_rules.h"

namespace se {

class DoremiQ final : public CueBehaviour {
  public:
    static constexpr const char* kType = "DoremiQ";
    DoremiQ();
    const char* typeName() const override { return kType; }

  private:
    void press(std::size_t key);
    void pressInert(std::size_t key);

    // Progress flags, one per note; only si, mi and so are ever set to 1. They start at 0.
    Value<int> iDo{this, "iDo"};
    Value<int> iRe{this, "iRe"};
    Value<int> iMi{this, "iMi"};
    Value<int> iFa{this, "iFa"};
    Value<int> iSo{this, "iSo"};
    Value<int> iRa{this, "iRa"};
    Value<int> iSi{this, "iSi"};

    struct Handles {
        const SceneObject* key;
        const SceneObject* inertKey;
        const Clip* clip;
        SoundRef note;
    };
    Cues cues_;
    std::array<Handles, 7> keys_{};
};

}  // namespace se
