#pragma once
// The close-up viewpoints of both floors and their back buttons, as one table of rows.

#include "game/navigation/move.h"
#include "game/navigation/move_part.h"

namespace se {

class Viewpoints final : public MovePart {
public:
    explicit Viewpoints(move& owner);
};

}  // namespace se
