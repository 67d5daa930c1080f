#pragma once
// `SikenkanB`: the rack of three test tubes in the staff room and the stand with three places.
// The player picks a tube and puts it in a place; once all three are placed the close-up of the
// stand shows the arrangement. No arrangement is right or wrong: the clue is in what it shows.

#include <array>

#include "game/puzzles/cues.h"

namespace se {

class SikenkanB final : public CueBehaviour {
  public:
    static constexpr const char* kType = "SikenkanB";
    SikenkanB();
    const char* typeName() const override { return kType; }

  private:
    void pick(std::size_t tube);
    void place(std::size_t place);
    void lowerAll() const;
    bool allPlaced() const;

    // The tube that is picked (at most one) and the tubes that are placed.
    Flag doesHaveRed{this, "doesHaveRed"};
    Flag doesHaveGreen{this, "doesHaveGreen"};
    Flag doesHaveBlue{this, "doesHaveBlue"};
    Flag doesHaveRedOn{this, "doesHaveRedOn"};
    Flag doesHaveGreenOn{this, "doesHaveGreenOn"};
    Flag doesHaveBlueOn{this, "doesHaveBlueOn"};

    struct Tube {
        Flag* picked;
        Flag* placed;
        const SceneObject* rack;      // the tube in the rack, with its own hit box
        const SceneObject* unplaced;  // its picture while it is not placed
        std::array<const SceneObject*, 3> inPlace;
    };
    Cues cues_;
    std::array<Tube, 3> tubes_{};
    std::array<const SceneObject*, 3> places_{};
    SoundRef se_, se1_;
};

}  // namespace se
