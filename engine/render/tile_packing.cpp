#include "engine/render/tile_packing.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>

namespace se {

namespace {

enum Guess : std::uint8_t { kNone, kLeft, kAbove, kMedian, kGuesses };

// The guess for the texel at (x, y) from the texels before it in its plane; `at(x, y)` reads one,
// and is asked only for texels inside the tile.
template <typename At>
int guessAt(Guess g, int x, int y, const At& at) {
    if (g == kNone) return 0;
    const int left = x > 0 ? at(x - 1, y) : 0;
    const int above = y > 0 ? at(x, y - 1) : 0;
    if (g == kLeft) return left;
    if (g == kAbove) return above;
    const int corner = x > 0 && y > 0 ? at(x - 1, y - 1) : 0;
    const int lo = std::min(left, above), hi = std::max(left, above);
    if (corner >= hi) return lo;
    if (corner <= lo) return hi;
    return left + above - corner;
}

// Channel `c` of the tile, as the differences from guess `g`.
std::vector<std::uint8_t> differences(const std::uint8_t* rgba, int side, int c, Guess g) {
    const auto at = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(c)];
    };
    std::vector<std::uint8_t> d(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    std::size_t i = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            d[i++] = static_cast<std::uint8_t>(at(x, y) - guessAt(g, x, y, at));
    return d;
}

// The guesses are compared at zlib's fastest level, the chosen one packed at a slow one: level 8
// gives all but 2 % of level 9's size in half its time.
constexpr int kTryLevel = 1, kPackLevel = 8;

void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

std::uint32_t getU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The plane's differences turned back into its texels, in place: guessAt's guesses, row by row,
// written out per guess because the browser unpacks every tile before the title's first frame.
void undoGuess(Guess g, std::uint8_t* p, std::size_t w) {
    const auto add = [](std::uint8_t d, int guess) { return static_cast<std::uint8_t>(d + guess); };
    for (std::size_t y = 0; y < w; ++y) {
        std::uint8_t* row = p + y * w;
        const std::uint8_t* up = y > 0 ? row - w : nullptr;
        if (g == kLeft || (g == kMedian && !up)) {
            for (std::size_t x = 1; x < w; ++x) row[x] = add(row[x], row[x - 1]);
        } else if (g == kAbove && up) {
            for (std::size_t x = 0; x < w; ++x) row[x] = add(row[x], up[x]);
        } else if (g == kMedian) {
            int left = row[0] = add(row[0], up[0]), corner = up[0];
            for (std::size_t x = 1; x < w; ++x) {
                const int above = up[x];
                const int lo = std::min(left, above), hi = std::max(left, above);
                left = row[x] = add(row[x], std::max(lo, std::min(hi, left + above - corner)));
                corner = above;
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> packTile(const std::uint8_t* rgba, int side, const Deflate& deflate) {
    std::vector<std::uint8_t> packed;
    for (int c = 0; c < 4; ++c) {
        Guess best = kNone;
        std::size_t bestSize = 0;
        for (int g = kNone; g < kGuesses; ++g) {
            const auto d = differences(rgba, side, c, static_cast<Guess>(g));
            const std::size_t n = deflate(d.data(), d.size(), kTryLevel).size();
            if (g == kNone || n < bestSize) {
                best = static_cast<Guess>(g);
                bestSize = n;
            }
        }
        const auto d = differences(rgba, side, c, best);
        const auto stream = deflate(d.data(), d.size(), kPackLevel);
        packed.push_back(best);
        putU32(packed, static_cast<std::uint32_t>(stream.size()));
        packed.insert(packed.end(), stream.begin(), stream.end());
    }
    return packed;
}

bool unpackTile(const std::uint8_t* packed, std::size_t n, int side, std::uint8_t* rgba) {
    const auto w = static_cast<std::size_t>(side);
    const std::size_t plane = w * w;
    std::vector<std::uint8_t> planes(4 * plane);
    std::size_t at = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        if (n - at < 5 || packed[at] >= kGuesses) return false;
        const auto g = static_cast<Guess>(packed[at]);
        const std::uint32_t length = getU32(packed + at + 1);
        at += 5;
        if (n - at < length) return false;
        std::uint8_t* p = planes.data() + c * plane;
        // Decoding more than a plane's texels fails inside stb: a stream cannot overrun the plane.
        const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(p), static_cast<int>(plane),
                                                reinterpret_cast<const char*>(packed + at),
                                                static_cast<int>(length));
        if (got < 0 || static_cast<std::size_t>(got) != plane) return false;
        at += length;
        undoGuess(g, p, w);
    }
    const std::uint8_t *r = planes.data(), *g = r + plane, *b = g + plane, *a = b + plane;
    for (std::size_t i = 0; i < plane; ++i) {
        const std::uint32_t texel =
            r[i] | g[i] << 8 | b[i] << 16 | static_cast<std::uint32_t>(a[i]) << 24;
        std::memcpy(rgba + 4 * i, &texel, 4);  // little-endian, as every target is
    }
    return at == n;
}

}  // namespace se
