#pragma once
// The pattern tiles a scene's materials need: one per distinct look (materials that differ only
// in what the pattern does not use share one), each with the key its pixels are cached under.
// The renderer and the build's baking step ask the same question here, so the baked tiles are
// the ones the game looks for.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/render/image.h"

namespace se {

struct TileRequest {
    std::string look;  // what the materials that share the tile have in common
    content::MaterialLook pattern;
    Color base;
    int size = 256;
    std::uint64_t key = 0;

    Image make() const;
};

// In the order of the first material of each look.
std::vector<TileRequest> tilesOf(const content::SceneDef& def);
// The look a patterned material's tile is shared by; empty for a material with no pattern.
std::string tileLookOf(const content::MaterialDef& m);
// The side in texels of a look's tile.
int tileSizeOf(const content::MaterialLook& look);

// The smaller levels of a square tile, each texel the rounded mean of four of the level above,
// down to 1 x 1. Made with the tiles on the worker threads: the software drivers make mipmaps by
// drawing, on the one thread that holds the context, and that was most of the time the tiles
// took to load.
std::vector<Image> mipmapsBelow(const std::uint8_t* rgba, int size);

}  // namespace se
