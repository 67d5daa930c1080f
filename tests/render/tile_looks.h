// The looks the tile tests make tiles of: oak planks (a pattern with an accent and a seed of its
// own) and plain slate, shared by the cache's tests and the browser's packed tiles.

#pragma once

#include <cstdint>

#include "engine/content/look_def.h"
#include "engine/render/patterns.h"

namespace se::test {

inline content::MaterialLook planksLook(std::uint32_t seed) {
    content::MaterialLook l;
    l.pattern = content::Pattern::Planks;
    l.accent = {0.1f, 0.08f, 0.05f, 1};
    l.seed = seed;
    return l;
}

inline content::MaterialLook slateLook() {
    content::MaterialLook l;
    l.pattern = content::Pattern::Slate;
    return l;
}

inline constexpr Color kOak{0.5f, 0.32f, 0.2f, 1};

}  // namespace se::test
