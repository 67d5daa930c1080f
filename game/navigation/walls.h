#pragma once
// The four walls of the entrance hall: one fixed camera pose each, and the wall objects each wall
// shows. Every wall object belongs to one wall: facing a wall shows its objects and hides the
// other walls'.

#include <array>
#include <cstddef>
#include <string_view>

#include "game/navigation/names.h"
#include "platform/types.h"

namespace se {

struct WallRow {
    int wallNo;
    const char* name;  // the wall's constant, as the navigation tree and the lint name it
    CameraPose pose;
    Names shown;  // its wall objects
};

// clang-format off
inline constexpr std::array<WallRow, 4> kWalls = {{
    //  wallNo  name          position                      Euler              Shown
    {1, "Wall_FRONT", {{0, 2.98f, -11.25f},    {0, 180, 0}},     {"FrontBox"}},
    {2, "Wall_RIGHT", {{-1.03f, 2.98f, -27.98f}, {0, -63.32f, 0}}, {"RightBox", "FiveOneL", "FiveOneTL", "FiveOneO"}},
    {3, "Wall_BACK",  {{0, 2.98f, -21.43f},    {0, 0, 0}},       {"UBackBox", "GenLight", "BackO"}},
    {4, "Wall_LEFT",  {{1.03f, 2.98f, -27.98f},  {0, 63.32f, 0}},  {"LeftBox", "SyokuKokuL", "SyokuO"}},
}};
// clang-format on

// Every wall object, wall by wall.
inline constexpr std::size_t kWallObjectCount = [] {
    std::size_t n = 0;
    for (const WallRow& w : kWalls) n += w.shown.size();
    return n;
}();
inline constexpr std::array<const char*, kWallObjectCount> kWallObjectNames = [] {
    std::array<const char*, kWallObjectCount> out{};
    std::size_t n = 0;
    for (const WallRow& w : kWalls)
        for (const char* o : w.shown) out[n++] = o;
    return out;
}();
static_assert(
    [] {
        for (std::size_t a = 0; a < kWallObjectCount; ++a)
            for (std::size_t b = a + 1; b < kWallObjectCount; ++b)
                if (std::string_view(kWallObjectNames[a]) == kWallObjectNames[b]) return false;
        return true;
    }(),
    "every wall object belongs to one wall");

// The named wall constants of `move`.
inline constexpr int Wall_FRONT = 1;
inline constexpr int Wall_RIGHT = 2;
inline constexpr int Wall_BACK = 3;
inline constexpr int Wall_LEFT = 4;

}  // namespace se
