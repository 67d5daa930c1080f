#pragma once
// The members of the lamp-lock family: their state constants and one row each. A working lock and
// its inert twin share their row, so they look, cycle and check the same.

#include <array>
#include <cstddef>
#include <string_view>

#include "game/puzzles/lamp_lock.h"

namespace se {

// The names of the states; the code compares with the numbers.
struct CaseStates {
    static constexpr int Color_Zero = 0, Color_One = 1, Color_Two = 2, Color_Three = 3,
                         Color_Four = 4, Color_Five = 5, Color_Six = 6, Color_Seven = 7,
                         Color_Eight = 8, Color_Nine = 9;
};
struct EnStates {
    static constexpr int Color_Z = 0, Color_E = 1;
};
struct KanStates {
    static constexpr int Color_a = 0, Color_c = 1, Color_d = 2, Color_i = 3, Color_k = 4,
                         Color_l = 5, Color_m = 6, Color_o = 7, Color_s = 8;
};
struct KenbanStates {
    static constexpr int Color_W = 0, Color_R = 1;
};
struct NameStates {
    static constexpr int Color_Zero = 0, Color_Gorou = 1, Color_Gonta = 2, Color_Sayoko = 3,
                         Color_Youiti = 4, Color_Rika = 5;
};
// There is no `Color_One`: the padlock's wheels show 0 and then 2 to 10.
struct NankinStates {
    static constexpr int Color_Zero = 0, Color_Two = 1, Color_Three = 2, Color_Four = 3,
                         Color_Five = 4, Color_Six = 5, Color_Seven = 6, Color_Eight = 7,
                         Color_Nine = 8, Color_Ten = 9;
};

enum class LampLockId { Case, En, Kan, Kenban, Name, Nankin };

// clang-format off
inline constexpr std::array<LampLockMember, 6> kLampLocks = {{
    // member     lamps states after the last  solution, lamp 1 first                     dials
    {"CaseQ",     6,    10,    0, {0, 0, 0, 0, CaseStates::Color_Five, CaseStates::Color_Two}, false},
    {"EnQ",       12,   2,     0, {1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 1},                      false},
    {"KanQ",      3,    9,     0, {KanStates::Color_o, KanStates::Color_l, KanStates::Color_d}, false},
    {"KenbanQ",   7,    2,     0, {0, 1, 1, 0, 0, 1, 1},                                     false},
    // The name lamps show state 0 only until their first tap.
    {"NameQ",     5,    6,     1, {NameStates::Color_Gorou, NameStates::Color_Youiti, NameStates::Color_Sayoko,
                                   NameStates::Color_Gonta, NameStates::Color_Rika},          false},
    {"NankinQ",   3,    10,    0, {NankinStates::Color_Six, NankinStates::Color_Five, NankinStates::Color_Seven}, true},
}};
// clang-format on
constexpr bool rowsFollowIds() {
    constexpr std::array<std::string_view, 6> names = {"CaseQ",   "EnQ",   "KanQ",
                                                       "KenbanQ", "NameQ", "NankinQ"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != kLampLocks[i].name) return false;
    return true;
}
static_assert(rowsFollowIds(), "the rows follow LampLockId");

constexpr const LampLockMember& lampLock(LampLockId id) {
    return kLampLocks[static_cast<std::size_t>(id)];
}

}  // namespace se
