#pragma once
// The table of every close-up viewpoint of the school: one row per viewpoint operation of `move`,
// with its camera pose, the objects it shows and hides, and its other changes. A row is bound
// (game/navigation/viewpoints.h) into one list of the game's one interpreter: pose, visibility,
// other changes, then the move sound.

#include <span>
#include <string_view>

#include "game/common/effects.h"
#include "game/navigation/names.h"
#include "platform/types.h"

namespace se {

// The other changes of a row, in the game's one vocabulary and the order they are carried out: hit
// boxes switched, objects put at the world origin, and the prop resets that `Props` performs
// (bottles at rest, the drawer's closing clip, ...).
using ViewChanges = RowList<Change, 6>;

struct ViewpointRow {
    const char* operation;  // the public operation of `move`
    CameraPose pose;        // world position, then Euler angles in degrees
    Names shown;
    Names hidden;
    ViewChanges effects{};
};

// Every row, in the order of the school's tour: the right wing, the front wall and stairs, the back
// wall, the left wing and staff room, then the upper hall, the toilet, the music and art rooms.
std::span<const ViewpointRow> viewpointTable();
// The row of one operation, or nullptr when no viewpoint has that name.
const ViewpointRow* viewpointRow(std::string_view operation);

}  // namespace se
