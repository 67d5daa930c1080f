#pragma once
// The baked tiles as the browser downloads them: a tile's four channels each laid out as a plane
// of its own, every texel written as its difference from a guess made from the texels already
// read (none, the one to its left, the one above, or the median of those two and their sum less
// the corner between them: whichever deflates smallest for that plane), then deflated. Wood,
// plaster and slate are smooth noise, so the differences are small and repeat: the School's
// tiles pack into a seventh of their size, texel for texel the same, and unpack in tens of ms.
//
// A packed tile: per channel (red, green, blue, alpha) one byte naming the guess, the length of
// its zlib stream (32 bits, little-endian) and the stream.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace se {

// A zlib stream of `n` bytes at a zlib level (1 fast .. 9 smallest). Only the build's baking
// step packs, so the game itself carries no compressor (deflate_bytes.h gives one).
using Deflate = std::function<std::vector<std::uint8_t>(const std::uint8_t*, std::size_t, int)>;

std::vector<std::uint8_t> packTile(const std::uint8_t* rgba, int side, const Deflate& deflate);

// Unpacks into side x side RGBA texels; false, with `rgba` in any state, when the bytes are not a
// packed tile of that side (an unknown guess, a stream cut short or too long, bytes left over).
bool unpackTile(const std::uint8_t* packed, std::size_t n, int side, std::uint8_t* rgba);

}  // namespace se
