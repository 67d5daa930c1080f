#pragma once
// `RingQ`: three hands side by side, each wearing one ring that its four finger buttons move. The
// puzzle is solved when the right ring is on the middle finger, the centre ring on the index
// finger and the left ring on the little finger. The inert rings move the same and check nothing;
// the game manager swaps the working set in once the red ghost is banished.

#include <array>

#include "game/puzzles/cues.h"

namespace se {

class RingQ final : public CueBehaviour {
  public:
    static constexpr const char* kType = "RingQ";
    RingQ();
    const char* typeName() const override { return kType; }
    void start() override;

  private:
    void press(std::size_t hand, std::size_t finger);
    void pressInert(std::size_t hand, std::size_t finger);
    void moveRing(const SceneObject& ring, std::size_t hand, std::size_t finger) const;

    // Whether each hand's ring is on its hand's target finger.
    Flag RNaka{this, "RNaka"};
    Flag CHito{this, "CHito"};
    Flag LKoyu{this, "LKoyu"};

    Cues cues_;
    std::array<const SceneObject*, 3> rings_{};
    std::array<const SceneObject*, 3> inertRings_{};
    SoundRef se_;
};

}  // namespace se
