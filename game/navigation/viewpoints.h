#pragma once
// The close-up viewpoints of both floors and their back buttons: one operation of `move` per row
// of the viewpoint table, each row bound once into one list of the game's one interpreter.

#include <deque>
#include <vector>

#include "game/common/effect_binder.h"
#include "game/navigation/move.h"
#include "game/navigation/move_part.h"
#include "game/navigation/viewpoint_table.h"

namespace se {

class Viewpoints final : public MovePart {
  public:
    explicit Viewpoints(move& owner);

  private:
    // Pose (position, then rotation), visibility, the other changes, then the move sound.
    std::vector<Effect> bindRow(const ViewpointRow& row);

    EffectBinder binder_;
    std::deque<std::vector<Effect>> rows_;
};

}  // namespace se
