#pragma once
// The procedural surfaces of the materials: one tile of a pattern (planks, plaster, wainscot,
// slate, ceiling tiles, linoleum, ceramic tiles, brushed steel, glass, cloth, paper) as an RGBA
// image that repeats seamlessly: rgb the surface's colour in sRGB, alpha its relief (0 low, 255
// high). The same look and seed always give the same pixels.

#include "engine/content/look_def.h"
#include "engine/render/image.h"

namespace se {

// Rows run from v = 0 (the floor, for a wall) upward.
Image makePattern(const content::MaterialLook& look, Color base, int size);

}  // namespace se
