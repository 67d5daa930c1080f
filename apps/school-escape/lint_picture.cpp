/*
 * Runs the screenshot tour without saving its pictures and measures each one as the tour hands it
 * over. The tour's callbacks choose the viewpoints of this part, print the problems and update
 * counters that live in runPictureLint, from which the closing line and the return value are made.
 */
#include "apps/school-escape/lint_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "apps/school-escape/screenshot_tour.h"
#include "engine/render/picture_stats.h"
#include "engine/window/tap_targets.h"

namespace se {

namespace {

constexpr int kWidth = 540;  // the tour's pictures; the reference screen is twice as wide

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

int runPictureLint(const AppContext& app, std::ostream& out, const LintPart& part) {
    // inPlay numbers the viewpoints in play from 0 and advances for those of other parts too, so
    // the shares of parallel runs do not overlap: part 2/3 takes 1, 4, 7. viewpoints counts only
    // the pictures received.
    int problems = 0, viewpoints = 0, inPlay = 0;
    double darkest = 255, brightest = 0;
    TourOptions options;
    options.width = kWidth;
    options.savePictures = false;
    // Only the viewpoints in play are checked, so only those of this part are drawn.
    options.wants = [&](const std::string&, bool play) { return play && part.holds(inPlay++); };
    options.onShot = [&](const TourShot& shot) {
        ++viewpoints;
        const double luma = meanLuma(shot.image);
        darkest = std::min(darkest, luma);
        brightest = std::max(brightest, luma);
        // Held back until the targets are measured, so it can end with the least contrast and
        // follows the problem lines.
        std::string line = "lint: picture " + shot.name + ": mean luma " + fixed(luma);
        if (luma < kLeastLuma || luma > kMostLuma) {
            out << "lint: picture " << shot.name << ": mean luma " << fixed(luma) << " is outside "
                << kLeastLuma << ".." << kMostLuma << "\n";
            ++problems;
        }
        // Targets are placed in pixels of the 1080-wide reference screen. At a picture width of
        // 540 the scale is 0.5, so x 300 and width 132 become 150 and 66; the sizes are kept to at
        // least one pixel.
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
    const std::string ofPart = part.whole() ? "" : " of part " + part.text();
    // With no picture, darkest and brightest still hold their starting values, so the summary is
    // not printed.
    if (viewpoints == 0) {
        out << "lint: pictures not checked: no viewpoint" << ofPart << " could be rendered\n";
        return 1;
    }
    out << "lint: pictures " << (problems ? std::to_string(problems) + " problems" : "ok") << " ("
        << viewpoints << " viewpoints" << ofPart << ", mean luma " << fixed(darkest) << " to "
        << fixed(brightest) << ")\n";
    // A tour that reports failure gives 2 even when every picture measured was fine.
    return problems || status ? 2 : 0;
}

}  // namespace se
