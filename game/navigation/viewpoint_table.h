#pragma once
// The table of every close-up viewpoint of the school: one row per viewpoint operation of `move`,
// with its camera pose, the objects it shows and hides, and its other effects. The interpreter
// (game/navigation/viewpoints.h) runs a row as pose, visibility, other effects, then the move
// sound.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "game/navigation/view_objects.h"
#include "platform/types.h"

namespace se {

class Props;

// One other effect of a row: a switch of hit boxes, a move to the world origin, or one of the
// named prop resets of `Props` (bottles at rest, drawer closing clip, ...).
struct ViewEffect {
    enum class Kind : std::uint8_t { HitBoxesOn, HitBoxesOff, ToOrigin, Prop };
    Kind kind = Kind::Prop;
    ObjSet objects;
    void (Props::*prop)() = nullptr;
};

// Enables the box colliders of the objects.
constexpr ViewEffect hitBoxesOn(std::initializer_list<ViewObj> objects) {
    return {ViewEffect::Kind::HitBoxesOn, ObjSet(objects), nullptr};
}
// Disables the box colliders of the objects.
constexpr ViewEffect hitBoxesOff(std::initializer_list<ViewObj> objects) {
    return {ViewEffect::Kind::HitBoxesOff, ObjSet(objects), nullptr};
}
// Moves the objects to the world position (0, 0, 0).
constexpr ViewEffect toOrigin(std::initializer_list<ViewObj> objects) {
    return {ViewEffect::Kind::ToOrigin, ObjSet(objects), nullptr};
}
// Runs a named prop reset.
constexpr ViewEffect run(void (Props::*prop)()) {
    return {ViewEffect::Kind::Prop, {}, prop};
}

// The other effects of a row, in the order they are carried out.
class ViewEffects {
  public:
    static constexpr std::size_t kMax = 3;
    constexpr ViewEffects() = default;
    constexpr ViewEffects(std::initializer_list<ViewEffect> effects) {
        for (const ViewEffect& e : effects) items_[count_++] = e;
    }
    constexpr const ViewEffect* begin() const { return items_.data(); }
    constexpr const ViewEffect* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }

  private:
    std::array<ViewEffect, kMax> items_{};
    std::size_t count_ = 0;
};

struct ViewpointRow {
    const char* operation;  // the public operation of `move`
    CameraPose pose;        // world position, then Euler angles in degrees
    ObjSet shown;
    ObjSet hidden;
    ViewEffects effects{};
};

// Every row, in the order of the school's tour: the right wing, the front wall and stairs, the back
// wall, the left wing and staff room, then the upper hall, the toilet, the music and art rooms.
std::span<const ViewpointRow> viewpointTable();
// The row of one operation, or nullptr when no viewpoint has that name.
const ViewpointRow* viewpointRow(std::string_view operation);

}  // namespace se
