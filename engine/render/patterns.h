#pragma once
// The procedural surfaces of the materials: one tile of a pattern (planks, plaster, wainscot,
// slate, ceiling tiles, linoleum, ceramic tiles, brushed steel, glass, cloth, paper) as an RGBA
// image that repeats seamlessly: rgb the surface's colour in sRGB, alpha its relief (0 low, 255
// high). The same look and seed always give the same pixels.

#include <cstdint>

#include "engine/content/look_def.h"
#include "engine/render/image.h"

namespace se {

// Rows run from v = 0 (the floor, for a wall) upward.
Image makePattern(const content::MaterialLook& look, Color base, int size);

// Raised whenever a change here changes any pattern's pixels: the tiles baked by an older
// generator then no longer match and are made anew.
inline constexpr std::uint32_t kPatternVersion = 1;

// A hash of everything that makes a tile (the generator's version, the pattern and the colours it
// uses, the seed, the size): equal keys, equal pixels.
std::uint64_t patternKey(const content::MaterialLook& look, Color base, int size);

}  // namespace se
