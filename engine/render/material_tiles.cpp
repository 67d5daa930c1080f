/*
 * Lists the pattern tiles of a scene and makes their pixels and smaller levels. tilesOf() turns
 * each material into a look string, keeps the first material of each look and fills a TileRequest,
 * whose make() draws from the same pattern, colour and size that went into the key. mipmapsBelow()
 * works on finished RGBA bytes and needs no request.
 */
#include "engine/render/material_tiles.h"

#include <cstdio>
#include <set>

#include "engine/render/patterns.h"

namespace se {

Image TileRequest::make() const {
    return makePattern(pattern, base, size);
}

std::string tileLookOf(const content::MaterialDef& m) {
    const auto& l = m.look;
    if (!l.image.empty() || l.pattern == content::Pattern::None) return {};
    // Colours are rounded to three decimals, so 0.5001 and 0.5004 both print as 0.500 and share
    // the first material's tile.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %.3f %.3f %.3f %.3f %.3f %.3f %u",
                  static_cast<int>(l.pattern), m.color.r, m.color.g, m.color.b, l.accent.r,
                  l.accent.g, l.accent.b, l.seed);
    return buf;
}

int tileSizeOf(const content::MaterialLook& look) {
    // The wooden floors, desks and doors are seen from a step away, where 256 texels across a
    // repeat of a metre or more smear the grain; the other patterns hold up at 256.
    return look.pattern == content::Pattern::Planks ? 512 : 256;
}

std::vector<Image> mipmapsBelow(const std::uint8_t* rgba, int size) {
    std::vector<Image> levels;
    const std::uint8_t* above = rgba;
    int side = size;
    while (side > 1) {
        const int half = side / 2;
        Image level(half, half);
        const auto texel = [&](int x, int y) {
            return above + (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                            static_cast<std::size_t>(x)) *
                               4;
        };
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x) {
                const std::uint8_t *a = texel(2 * x, 2 * y), *b = texel(2 * x + 1, 2 * y),
                                   *c = texel(2 * x, 2 * y + 1), *d = texel(2 * x + 1, 2 * y + 1);
                std::uint8_t* out = level.at(x, y);
                // Adding 2 before dividing by 4 rounds to the nearest: 10, 10, 11 and 11 sum to 42
                // and give 11.
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        levels.push_back(std::move(level));
        // This pointer survives the growth of `levels`, since moving an Image hands over its pixel
        // buffer without moving the bytes.
        above = levels.back().rgba.data();
        side = half;
    }
    return levels;
}

std::vector<TileRequest> tilesOf(const content::SceneDef& def) {
    std::vector<TileRequest> tiles;
    std::set<std::string> seen;
    for (const auto& m : def.materials) {
        std::string look = tileLookOf(m);
        if (look.empty() || !seen.insert(look).second) continue;
        const int size = tileSizeOf(m.look);
        tiles.push_back(
            {std::move(look), m.look, m.color, size, patternKey(m.look, m.color, size)});
    }
    return tiles;
}

}  // namespace se
