/*
 * Reduces pixels to a few averages. Luma figures go through statsOf, which clips a rectangle to
 * the picture and gathers running sums in Stats; meanLuma reads the mean, while regionContrast
 * compares a region with the band around it. meanLinearColour works apart from these, over all
 * pixels, in linear light.
 */
#include "engine/render/picture_stats.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

struct Stats {
    double sum = 0, squares = 0;
    long count = 0;
    void add(double v) {
        sum += v;
        squares += v * v;
        ++count;
    }
    double mean() const { return count ? sum / static_cast<double>(count) : 0; }
    double deviation() const {
        if (!count) return 0;
        const double m = mean();
        // Mean of the squares less the square of the mean: lumas 10 and 20 give 250 - 225 = 25, so
        // 5. Rounding can push an even region slightly below zero, which the max keeps out of the
        // square root.
        return std::sqrt(std::max(0.0, squares / static_cast<double>(count) - m * m));
    }
};

double lumaAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

// Both corners are clamped before the size is taken, so x = -5 with w = 20 becomes x = 0 with w =
// 15. A rectangle wholly outside ends up with zero area.
PixelRect clipped(const Image& img, PixelRect r) {
    const int x0 = std::clamp(r.x, 0, img.width), y0 = std::clamp(r.y, 0, img.height);
    const int x1 = std::clamp(r.x + r.w, 0, img.width), y1 = std::clamp(r.y + r.h, 0, img.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Stats statsOf(const Image& img, PixelRect r, PixelRect hole = {}) {
    Stats s;
    r = clipped(img, r);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (x >= hole.x && x < hole.x + hole.w && y >= hole.y && y < hole.y + hole.h) continue;
            s.add(lumaAt(img, x, y));
        }
    return s;
}

}  // namespace

double meanLuma(const Image& img, PixelRect r) {
    return statsOf(img, r).mean();
}

double meanLuma(const Image& img) {
    return meanLuma(img, {0, 0, img.width, img.height});
}

double regionContrast(const Image& img, PixelRect r) {
    const PixelRect in = clipped(img, r);
    if (in.w <= 0 || in.h <= 0) return 0;
    const int bx = std::max(4, in.w / 4), by = std::max(4, in.h / 4);
    const Stats inside = statsOf(img, in);
    const Stats band = statsOf(img, {in.x - bx, in.y - by, in.w + 2 * bx, in.h + 2 * by}, in);
    // A region that fills the picture has no band around it, so its inner variation alone decides.
    const double apart = band.count ? std::abs(inside.mean() - band.mean()) : 0;
    return std::max(apart, inside.deviation());
}

std::array<float, 3> meanLinearColour(const Image& img) {
    const std::size_t texels = img.rgba.size() / 4;
    if (texels == 0) return {1, 1, 1};
    // One table entry per byte value spares a pow call for each channel of each pixel.
    std::array<double, 256> decoded{};
    for (std::size_t v = 0; v < decoded.size(); ++v)
        decoded[v] = std::pow(static_cast<double>(v) / 255.0, 2.2);
    std::array<double, 3> sum{};
    for (std::size_t i = 0; i < texels; ++i)
        for (std::size_t c = 0; c < 3; ++c) sum[c] += decoded[img.rgba[i * 4 + c]];
    const auto n = static_cast<double>(texels);
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n)};
}

}  // namespace se
