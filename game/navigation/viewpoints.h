#pragma once
// The close-up viewpoints of both floors and their back buttons: one operation of `move` per row
// of the viewpoint table, all run by one interpreter.

#include "game/navigation/move.h"
#include "game/navigation/move_part.h"
#include "game/navigation/viewpoint_table.h"

namespace se {

class Viewpoints final : public MovePart {
  public:
    explicit Viewpoints(move& owner);

    // Pose (position, then rotation), visibility, the other effects, then the move sound.
    void enter(const ViewpointRow& row);

  private:
    void apply(const ViewEffect& effect);
};

}  // namespace se
