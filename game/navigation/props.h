#pragma once
// The props that keep state in their views: the three bottles of the wooden case, the painting of
// the art room, the two drawers of the chest on the landing and the three stall doors. None of them
// is saved; the viewpoint table resets them when their view is entered.

#include <array>
#include <cstddef>
#include <vector>

#include "game/navigation/move.h"
#include "game/navigation/move_part.h"

namespace se {

class Props final : public MovePart {
  public:
    explicit Props(move& owner);

    // The resets that entering a view runs (named by the viewpoint table).
    void bottlesAtRest();      // every bottle on its rest pose, `so`, `co`, `mi` := 0
    void closeLowerDrawer();   // "DTanceCA" on `DTance`
    void startHandAnimator();  // the animator of `HandAni` on
    void closeStallDoors();    // `TR`, `TC`, `TL` turned shut
    void resetPaintingStep();  // `kai` := 0

    SoundField se1{&mv, "se1"};  // a stall door swinging open
    SoundField se2{&mv, "se2"};  // the painting changing
    ClipField DTanceA{&mv, "DTanceA"};
    ClipField UpTanA{&mv, "UpTanA"};
    ClipField DTanceCA{&mv, "DTanceCA"};

  private:
    void press(std::size_t bottle);
    void open(std::size_t drawer);
    void PushButtonKaigaChan();
    void swingOpen(std::size_t door);

    // The objects of the tables below, fields of `move` shared with the viewpoint table's.
    struct PaintingObjects {
        std::vector<const SceneObject*> shown;
        std::vector<const SceneObject*> hidden;
    };
    std::array<const SceneObject*, 3> bottles_{};
    std::array<PaintingObjects, 3> painting_{};
    std::array<const SceneObject*, 2> drawerBoxes_{};
    std::array<const SceneObject*, 3> doors_{};
    const SceneObject* handAni_ = nullptr;
    const SceneObject* toiletHandBox_ = nullptr;
};

}  // namespace se
