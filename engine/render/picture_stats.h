#pragma once
// Figures of a rendered picture that say whether a player can see it: its mean luma and how much a
// region of it stands out from its surroundings.

#include <array>

#include "engine/render/image.h"

namespace se {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Mean luma of sRGB values with Rec. 709 weights, on 0..255 (the whole picture, or a region
// clipped to it).
double meanLuma(const Image& img);
double meanLuma(const Image& img, PixelRect r);

// How much the region stands out, in luma levels: the larger of how far its mean lies from the
// mean of a band around it (a quarter of its size on each side, at least 4 pixels) and how much
// it varies inside (a target drawn with detail of its own is seen even on a background of its
// mean). 0 for a region wholly outside the picture.
double regionContrast(const Image& img, PixelRect r);

// The mean colour of a picture in linear light (its sRGB values decoded as the surface shader
// decodes them, 2.2), 0 to 1 per channel; white for an empty picture. The light meter reads a
// drawing laid on an object as this colour.
std::array<float, 3> meanLinearColour(const Image& img);

}  // namespace se
