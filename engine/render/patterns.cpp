/*
 * Computes a material's tile texel by texel. makePattern turns each texel into a point (u, v) of
 * the unit tile, texelAt passes it to the function of the look's pattern, and the colour and
 * relief that come back are packed into RGBA bytes. Randomness comes from one Noise seeded by the
 * look, which keeps the lattices it has hashed while the tile is made. patternKey hashes the same
 * inputs together with the generator's version, to identify a finished tile.
 */
#include "engine/render/patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/hash_bytes.h"

namespace se {

namespace {

using content::Pattern;

// Scrambles the bits so that neighbouring lattice points, whose inputs differ little, get
// unrelated values. Changing a shift or a factor here changes the noise in the patterns.
std::uint32_t mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Noise that repeats every `period` cells, so the tile has no seam.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    float cell(int x, int y, int period) const {
        x = wrap(x, period);
        y = wrap(y, period);
        return hashed(x, y);
    }
    // Smooth value noise in [0, 1] at (u, v) of the unit tile, `period` cells across.
    float value(float u, float v, int period) const {
        const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
        const float fx0 = std::floor(x), fy0 = std::floor(y);
        float fx = x - fx0, fy = y - fy0;
        // Smoothstep easing: the slope is zero at both ends of a cell, so no crease shows along
        // the lattice lines. A fraction of 0.25 becomes about 0.156.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        // The fractions were taken before wrapping, so a coordinate outside the tile, even a
        // negative one, still blends between the right two neighbours.
        const int x0 = wrap(static_cast<int>(fx0), period),
                  y0 = wrap(static_cast<int>(fy0), period);
        // The last cell blends back to the first, which closes the noise at the tile's edge. x0 is
        // already in range, so a comparison does instead of a division.
        const int x1 = x0 + 1 == period ? 0 : x0 + 1, y1 = y0 + 1 == period ? 0 : y0 + 1;
        // A tile asks for the same few lattices at every texel: each is hashed once.
        const float* l = lattice(period);
        const auto at = [&](int cx, int cy) {
            return l[static_cast<std::size_t>(cy) * static_cast<std::size_t>(period) +
                     static_cast<std::size_t>(cx)];
        };
        const float a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
    }

    // Sums octaves of halving strength and doubling detail: period 8 with 4 octaves reads lattices
    // of 8, 16, 32 and 64 cells. Doubling keeps the periods whole, so the sum repeats as its parts
    // do. Dividing by the weights' total keeps the result in 0 to 1; octaves must be at least 1,
    // or that total is zero.
    float fbm(float u, float v, int period, int octaves = 4) const {
        float sum = 0, amp = 0.5f, norm = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * value(u, v, period << o);
            norm += amp;
            amp *= 0.5f;
        }
        return sum / norm;
    }

  private:
    static int wrap(int x, int period) {
        // Most coordinates already lie within the tile: no division for them.
        if (x >= 0 && x < period) return x;
        // The remainder of a negative number is negative in C++, hence the second step: for period
        // 8, -1 gives -1, then 7.
        return ((x % period) + period) % period;
    }
    float hashed(int x, int y) const {
        const auto h = mix32(static_cast<std::uint32_t>(x) * 73856093U ^
                             static_cast<std::uint32_t>(y) * 19349663U ^ seed_ * 83492791U);
        // 24 bits are as many as a float holds exactly, so the result covers 0 to 1 with both ends
        // included.
        return static_cast<float>(h & 0xffffffU) / static_cast<float>(0xffffff);
    }
    // Finds the table for a period by linear search, since a pattern uses few periods, and hashes
    // all its cells on first use. The table is row by row, period * period floats.
    const float* lattice(int period) const {
        for (const auto& [p, cells] : lattices_)
            if (p == period) return cells.data();
        std::vector<float> cells(static_cast<std::size_t>(period) *
                                 static_cast<std::size_t>(period));
        for (int y = 0; y < period; ++y)
            for (int x = 0; x < period; ++x)
                cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(period) +
                      static_cast<std::size_t>(x)] = hashed(x, y);
        lattices_.emplace_back(period, std::move(cells));
        // When lattices_ grows, the inner vectors are moved and their buffers stay where they are,
        // so a pointer returned earlier remains good as long as the Noise lives.
        return lattices_.back().second.data();
    }
    std::uint32_t seed_;
    // Filled from const methods without a lock, so one Noise belongs to one thread; makePattern
    // creates its own for each call.
    mutable std::vector<std::pair<int, std::vector<float>>> lattices_;
};

struct Texel {
    float r, g, b;  // sRGB, 0..1
    float height;   // 0..1
};

// Scales the colour without clamping. Factors may exceed 1; byte() cuts off the excess at the end.
Texel shade(Color c, float f, float height) {
    return {c.r * f, c.g * f, c.b * f, height};
}

Texel blend(Texel a, Texel b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.height + (b.height - a.height) * t};
}

// How close (0..1) a coordinate is to the nearest multiple of 1/count: 1 on a seam.
float seam(float x, int count, float width) {
    // The distance is measured in cells, then divided by count to give tile units, the same as
    // width. With x = 0.252, count 4 and width 0.006, f is 1.008, d is 0.002 and the result about
    // 0.67. Both edges of the tile, 0 and 1, count as seams.
    const float f = x * static_cast<float>(count);
    const float d = std::abs(f - std::round(f)) / static_cast<float>(count);
    return 1 - std::clamp(d / width, 0.0f, 1.0f);
}

Texel planks(const Noise& n, Color base, Color accent, float u, float v) {
    constexpr int kBoards = 4;
    // v = 0.6 falls on board 2; the min keeps v = 1 on the last board.
    const int board = std::min(kBoards - 1, static_cast<int>(v * kBoards));
    // Each board is its own length of wood: a tint, grain running along it, its end joint.
    const float tint = 0.82f + 0.3f * n.cell(board, 7, 64);
    // Row 3 of the lattice gives the place of the joint and row 7 the tint, so the two are
    // unrelated for a board.
    const float joint = n.cell(board, 3, 64);
    // Stretched along the board: the first octave has 4 cells across u but 64 across v. Adding
    // joint shifts the grain from board to board.
    const float grain = n.fbm(u * 0.25f + joint, v * 4, 16, 3);
    // Nine streaks to a board, bent by up to six cycles of grain so that they don't run as
    // straight stripes.
    const float streak = 0.5f + 0.5f * std::sin((v * kBoards * 9 + grain * 6) * 6.2831853f);
    float f = tint * (0.86f + 0.14f * streak) * (0.9f + 0.2f * n.fbm(u, v, 8));
    // The larger of the two lines wins, so where a board's edge meets an end joint the gap is not
    // darkened twice.
    const float edge = std::max(seam(v, kBoards, 0.006f),
                                1 - std::clamp(std::abs(u - joint) / 0.004f, 0.0f, 1.0f));
    return blend(shade(base, f, 0.7f + 0.2f * grain), shade(accent, 1, 0), edge);
}

Texel plaster(const Noise& n, Color base, float u, float v) {
    const float broad = n.fbm(u, v, 4, 3), fine = n.value(u, v, 128);
    return shade(base, 0.93f + 0.1f * broad + 0.03f * fine, 0.7f * broad + 0.3f * fine);
}

Texel wainscot(const Noise& n, Color base, Color accent, float u, float v) {
    // One storey of wall: a skirting, painted panels to the rail, plaster above.
    constexpr float kRail = 0.22f, kSkirt = 0.02f;
    // The order of these tests matters: from the top down they take away plaster, rail and
    // skirting, leaving v from 0.02 to 0.22 for the panels.
    if (v > kRail + 0.015f) return plaster(n, base, u, v);
    if (v > kRail) return shade(accent, 0.75f, 1);
    if (v < kSkirt) return shade(accent, 0.55f, 0.8f);
    constexpr int kPanels = 4;
    const float pu = u * kPanels - std::floor(u * kPanels);
    const float pv = (v - kSkirt) / (kRail - kSkirt);
    // Distance to the nearest side as a fraction of the panel: a frame below 0.08, a dark low
    // groove up to 0.11, the field beyond. At u = 0.525 pu is 0.1, so at mid-height this is 0.1
    // and falls in the groove.
    const float inset = std::min({pu, 1 - pu, pv, 1 - pv});
    const float f = inset < 0.08f ? 0.92f : (inset < 0.11f ? 0.8f : 1.0f);
    const float h = inset < 0.08f ? 0.9f : (inset < 0.11f ? 0.4f : 0.7f);
    return shade(accent, f * (0.96f + 0.06f * n.fbm(u, v, 8, 2)), h);
}

Texel slate(const Noise& n, Color base, Color accent, float u, float v) {
    // Chalk dust wiped across in broad horizontal strokes.
    const float strokes = n.fbm(u * 0.5f, v * 3, 4, 3);
    // Strokes below 0.45 leave no dust, and the total stays under 0.24, so the slate's own colour
    // dominates. A stroke of 0.7 adds 0.088.
    const float dust =
        std::clamp((strokes - 0.45f) * 1.6f, 0.0f, 1.0f) * 0.22f + 0.04f * n.value(u, v, 128);
    return blend(shade(base, 0.95f + 0.1f * n.value(u, v, 32), 0.5f), shade(accent, 1, 0.5f), dust);
}

Texel ceilingTiles(const Noise& n, Color base, Color accent, float u, float v) {
    const float grid = std::max(seam(u, 2, 0.008f), seam(v, 2, 0.008f));
    // Mineral-fibre tiles: fine pits scattered over them.
    const float pit = n.value(u, v, 96) > 0.82f ? 0.86f : 1.0f;
    return blend(shade(base, pit * (0.96f + 0.06f * n.fbm(u, v, 8, 2)), pit < 1 ? 0.3f : 0.6f),
                 shade(accent, 1, 0), grid);
}

Texel linoleum(const Noise& n, Color base, Color accent, float u, float v) {
    const float mottle = n.fbm(u, v, 8, 4);
    const float fleck = n.value(u, v, 160) > 0.86f ? 1.0f : 0.0f;
    const Texel t =
        blend(shade(base, 0.9f + 0.2f * mottle, 0.5f), shade(accent, 1, 0.5f), fleck * 0.5f);
    // With a count of 1 the seam lies on the tile's own edge, so one tile is one sheet.
    return blend(t, shade(accent, 0.8f, 0), std::max(seam(u, 1, 0.003f), seam(v, 1, 0.003f)));
}

Texel ceramicTiles(const Noise& n, Color base, Color accent, float u, float v) {
    constexpr int kTiles = 4;
    const int tu = static_cast<int>(u * kTiles), tv = static_cast<int>(v * kTiles);
    const float tint = 0.94f + 0.08f * n.cell(tu, tv, 64);
    const float grout = std::max(seam(u, kTiles, 0.01f), seam(v, kTiles, 0.01f));
    return blend(shade(base, tint, 0.8f), shade(accent, 1, 0), grout);
}

Texel steel(const Noise& n, Color base, float u, float v) {
    // Long thin scratches: 4 cells across u against 256 across v in the first octave. The same
    // value sets brightness and relief.
    const float brush = n.fbm(u * 0.125f, v * 8, 32, 3);
    return shade(base, 0.88f + 0.22f * brush, brush);
}

Texel glass(const Noise& n, Color base, float u, float v) {
    return shade(base, 0.97f + 0.06f * n.fbm(u, v, 4, 3), 0.5f);
}

Texel cloth(const Noise& n, Color base, float u, float v) {
    // A whole number of threads, so the sine waves meet at the tile's edges.
    constexpr float kThreads = 96;
    const float warp = 0.5f + 0.5f * std::sin(u * kThreads * 6.2831853f),
                weft = 0.5f + 0.5f * std::sin(v * kThreads * 6.2831853f);
    // The higher of the two threads is the one seen, both in brightness and in relief.
    const float weave = std::max(warp, weft);
    return shade(base, (0.8f + 0.2f * weave) * (0.94f + 0.1f * n.fbm(u, v, 8, 2)), weave);
}

Texel paper(const Noise& n, Color base, float u, float v) {
    const float fibre = n.fbm(u * 0.5f, v * 2, 32, 3);
    return shade(base, 0.95f + 0.07f * fibre, fibre);
}

Texel texelAt(const content::MaterialLook& look, const Noise& n, Color base, float u, float v) {
    const Color a = look.accent;
    switch (look.pattern) {
        case Pattern::None:
            return shade(base, 1, 0.5f);
        case Pattern::Planks:
            return planks(n, base, a, u, v);
        case Pattern::Plaster:
            return plaster(n, base, u, v);
        case Pattern::Wainscot:
            return wainscot(n, base, a, u, v);
        case Pattern::Slate:
            return slate(n, base, a, u, v);
        case Pattern::CeilingTiles:
            return ceilingTiles(n, base, a, u, v);
        case Pattern::Linoleum:
            return linoleum(n, base, a, u, v);
        case Pattern::CeramicTiles:
            return ceramicTiles(n, base, a, u, v);
        case Pattern::Steel:
            return steel(n, base, u, v);
        case Pattern::Glass:
            return glass(n, base, u, v);
        case Pattern::Cloth:
            return cloth(n, base, u, v);
        case Pattern::Paper:
            return paper(n, base, u, v);
    }
    // Reached when the pattern holds a value that no case names; it looks the same as None.
    return shade(base, 1, 0.5f);
}

// Clamping comes before the cast, so a colour brightened past 1 stops at 255 instead of wrapping;
// 0.5 gives 128.
std::uint8_t byte(float f) {
    // Rounded by adding a half: lround's library call was an eighth of a tile's time.
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

Image makePattern(const content::MaterialLook& look, Color base, int size) {
    Image img(size, size);
    const Noise noise(look.seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at texel centres, so u and v stay clear of 0 and 1 and copies laid side by
            // side keep an even spacing. At size 4 they are 0.125, 0.375, 0.625 and 0.875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                        v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Texel t = texelAt(look, noise, base, u, v);
            std::uint8_t* p = img.at(x, y);
            p[0] = byte(t.r);
            p[1] = byte(t.g);
            p[2] = byte(t.b);
            p[3] = byte(t.height);
        }
    return img;
}

std::uint64_t patternKey(const content::MaterialLook& look, Color base, int size) {
    // A float enters as its bits, so any change of a colour is a miss.
    std::uint64_t h = kHashStart;
    const auto word = [&h](std::uint32_t w) { h = hashBytes(h, &w, sizeof w); };
    const auto real = [&h](float f) { h = hashBytes(h, &f, sizeof f); };
    word(kPatternVersion);
    word(static_cast<std::uint32_t>(look.pattern));
    // The accent enters even for patterns that ignore it, so changing it there gives a new key for
    // equal pixels. The order of these calls is part of the key.
    for (float f : {base.r, base.g, base.b, look.accent.r, look.accent.g, look.accent.b}) real(f);
    word(look.seed);
    word(static_cast<std::uint32_t>(size));
    return h;
}

}  // namespace se
