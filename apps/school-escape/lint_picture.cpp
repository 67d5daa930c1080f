#include "apps/school-escape/lint_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "apps/school-escape/screenshot_tour.h"
#include "engine/window/tap_targets.h"

namespace se {

namespace {

constexpr int kWidth = 540;  // the tour's pictures; the reference screen is twice as wide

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
        return std::sqrt(std::max(0.0, squares / static_cast<double>(count) - m * m));
    }
};

double lumaAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

PixelRect clipped(const Image& img, PixelRect r) {
    const int x0 = std::clamp(r.x, 0, img.width), y0 = std::clamp(r.y, 0, img.height);
    const int x1 = std::clamp(r.x + r.w, 0, img.width), y1 = std::clamp(r.y + r.h, 0, img.height);
    return {x0, y0, x1 - x0, y1 - y0};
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

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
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
    // The band around it: a quarter of its size on each side, at least a few pixels.
    const int bx = std::max(4, in.w / 4), by = std::max(4, in.h / 4);
    const Stats inside = statsOf(img, in);
    const Stats band = statsOf(img, {in.x - bx, in.y - by, in.w + 2 * bx, in.h + 2 * by}, in);
    const double apart = band.count ? std::abs(inside.mean() - band.mean()) : 0;
    return std::max(apart, inside.deviation());
}

int runPictureLint(const AppContext& app, std::ostream& out) {
    int problems = 0, viewpoints = 0;
    double darkest = 255, brightest = 0;
    TourOptions options;
    options.width = kWidth;
    options.savePictures = false;
    options.onShot = [&](const TourShot& shot) {
        if (!shot.inPlay) return;
        ++viewpoints;
        const double luma = meanLuma(shot.image);
        darkest = std::min(darkest, luma);
        brightest = std::max(brightest, luma);
        std::string line = "lint: picture " + shot.name + ": mean luma " + fixed(luma);
        if (luma < kLeastLuma || luma > kMostLuma) {
            out << "lint: picture " << shot.name << ": mean luma " << fixed(luma) << " is outside "
                << kLeastLuma << ".." << kMostLuma << "\n";
            ++problems;
        }
        const double scale = static_cast<double>(shot.image.width) / 1080.0;
        double least = 255;
        for (const TapTarget& t : tapTargets(shot.rt)) {
            if (t.button || t.slider) continue;
            const PixelRect r{static_cast<int>(t.x * scale), static_cast<int>(t.y * scale),
                              std::max(1, static_cast<int>(t.w * scale)),
                              std::max(1, static_cast<int>(t.h * scale))};
            const double c = regionContrast(shot.image, r);
            least = std::min(least, c);
            if (c < kLeastContrast) {
                out << "lint: picture " << shot.name << ": \"" << t.name << "\" fades into its "
                    << "background (contrast " << fixed(c) << ", at least " << kLeastContrast
                    << ")\n";
                ++problems;
            }
        }
        if (least < 255) line += ", least target contrast " + fixed(least);
        out << line << "\n";
    };
    const int status = runScreenshotTour(app, options);
    if (viewpoints == 0) {
        out << "lint: pictures not checked: no viewpoint could be rendered\n";
        return 1;
    }
    out << "lint: pictures " << (problems ? std::to_string(problems) + " problems" : "ok") << " ("
        << viewpoints << " viewpoints, mean luma " << fixed(darkest) << " to " << fixed(brightest)
        << ")\n";
    return problems || status ? 2 : 0;
}

}  // namespace se
