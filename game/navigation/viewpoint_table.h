#pragma once
// The table of every close-up viewpoint of the school: one row per viewpoint operation of `move`,
// with its camera pose, the objects it shows and hides, and its other changes. A row is bound
// (game/navigation/viewpoints.h) into one list of the game's one interpreter: pose, visibility,
// other changes, then the move sound.

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "game/common/effects.h"
#include "platform/types.h"

namespace se {

// The other changes of a row, in the game's one vocabulary and the order they are carried out: hit
// boxes switched, objects put at the world origin, and the prop resets that `Props` performs
// (bottles at rest, the drawer's closing clip, ...).
class ViewChanges {
  public:
    static constexpr std::size_t kMax = 6;
    constexpr ViewChanges() = default;
    constexpr ViewChanges(std::initializer_list<Change> changes) {
        for (const Change& c : changes) items_[count_++] = c;
    }
    constexpr const Change* begin() const { return items_.data(); }
    constexpr const Change* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }

  private:
    std::array<Change, kMax> items_{};
    std::size_t count_ = 0;
};

// The objects a column names, as a row writes them: `{"RDown", "RRight", "RBackB"}`.
class Names {
  public:
    static constexpr std::size_t kMax = 20;
    constexpr Names() = default;
    constexpr Names(std::initializer_list<const char*> names) {
        for (const char* n : names) items_[count_++] = n;
    }
    constexpr const char* const* begin() const { return items_.data(); }
    constexpr const char* const* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr bool contains(std::string_view name) const {
        for (const char* n : *this)
            if (name == n) return true;
        return false;
    }

  private:
    std::array<const char*, kMax> items_{};
    std::size_t count_ = 0;
};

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
