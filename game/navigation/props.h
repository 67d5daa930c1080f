#pragma once
// The props that keep state in their views: bottles, painting, drawers and stall doors.

#include "game/navigation/move.h"
#include "game/navigation/move_part.h"

namespace se {

class Props final : public MovePart {
public:
    explicit Props(move& owner);
};

}  // namespace se
