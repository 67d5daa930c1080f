#pragma once
// The four walls of the entrance hall: one fixed camera pose each, and which of the eleven wall
// objects each wall shows. Every row sets all eleven.

#include <array>

#include "platform/types.h"

namespace se {

enum class WallObject {
    FrontBox,
    RightBox,
    UBackBox,
    LeftBox,
    GenLight,
    FiveOneL,
    FiveOneTL,
    SyokuKokuL,
    BackO,
    FiveOneO,
    SyokuO,
};
inline constexpr int kWallObjectCount = 11;
inline constexpr std::array<const char*, kWallObjectCount> kWallObjectNames = {
    "FrontBox",  "RightBox",   "UBackBox", "LeftBox",  "GenLight", "FiveOneL",
    "FiveOneTL", "SyokuKokuL", "BackO",    "FiveOneO", "SyokuO",
};
static_assert(static_cast<int>(WallObject::SyokuO) == kWallObjectCount - 1,
              "names follow the enumeration");

struct WallRow {
    int wallNo;
    const char* name;  // the wall's constant, as the navigation tree and the lint name it
    CameraPose pose;
    std::array<bool, kWallObjectCount> shown;  // indexed by WallObject
};

namespace wall_detail {
constexpr std::array<bool, kWallObjectCount> only(std::initializer_list<WallObject> shown) {
    std::array<bool, kWallObjectCount> s{};
    for (WallObject o : shown) s[static_cast<int>(o)] = true;
    return s;
}
}  // namespace wall_detail

// clang-format off
inline constexpr std::array<WallRow, 4> kWalls = {{
    //  wallNo  name      position                   Euler                 Shown
    {1, "Wall_FRONT", {{0, 2.98f, -11.25f},   {0, 180, 0}},     wall_detail::only({WallObject::FrontBox})},
    {2, "Wall_RIGHT", {{-1.03f, 2.98f, -27.98f}, {0, -63.32f, 0}}, wall_detail::only({WallObject::RightBox, WallObject::FiveOneL, WallObject::FiveOneTL, WallObject::FiveOneO})},
    {3, "Wall_BACK", {{0, 2.98f, -21.43f},   {0, 0, 0}},       wall_detail::only({WallObject::UBackBox, WallObject::GenLight, WallObject::BackO})},
    {4, "Wall_LEFT", {{1.03f, 2.98f, -27.98f},  {0, 63.32f, 0}},  wall_detail::only({WallObject::LeftBox, WallObject::SyokuKokuL, WallObject::SyokuO})},
}};
// clang-format on

// The named wall constants of `move`.
inline constexpr int Wall_FRONT = 1;
inline constexpr int Wall_RIGHT = 2;
inline constexpr int Wall_BACK = 3;
inline constexpr int Wall_LEFT = 4;

}  // namespace se
