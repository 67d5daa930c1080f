#pragma once
// The progress of the locks that open on a sequence of presses (the safe, the portrait, the
// piano): a few integer flags, each press checking them against a row of its table and setting
// some of them.

#include <array>
#include <cstddef>

#include "platform/behaviour.h"

namespace se {

// In a condition: any value of the flag meets it. In an assignment: the flag keeps its value.
inline constexpr int kAny = -1;
inline constexpr int kKeep = -1;

template <std::size_t N>
using PressFlags = std::array<Value<int>*, N>;

template <std::size_t N>
bool meets(const PressFlags<N>& flags, const std::array<int, N>& when) {
    for (std::size_t i = 0; i < N; ++i)
        if (when[i] != kAny && flags[i]->get() != when[i]) return false;
    return true;
}

template <std::size_t N>
void assign(const PressFlags<N>& flags, const std::array<int, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] != kKeep) *flags[i] = values[i];
}

}  // namespace se
