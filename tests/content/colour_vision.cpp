/*
 * Works out how an sRGB colour looks to a viewer with a colour-vision deficiency, and how far
 * apart two colours look. Colours have channels from 0 to 1. Both seenWith and toLab first undo
 * the sRGB curve, because their matrices hold only for linear light. To compare two colours as
 * such a viewer sees them, pass each through seenWith, then toLab, and give the two results to
 * ciede2000. Nothing here keeps state.
 */
#include "tests/content/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace se::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Matrix = std::array<Rgb, 3>;

// Machado et al. 2009, severity 1.0.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
// Each row adds up to 1, as in the matrix above, so greys come out unchanged.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toSrgb(double c) {
    // The matrices can leave the range: pure blue gives a red of about -0.228 for deuteranopia,
    // which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
double deg(double rad) {
    return rad * 180 / kPi;
}
double rad(double deg) {
    return deg * kPi / 180;
}

}  // namespace

Rgb seenWith(Vision v, const Rgb& srgb) {
    if (v == Vision::Typical) return srgb;
    const Matrix& m = v == Vision::Deuteranopia ? kDeuteranopia : kProtanopia;
    const Rgb lin{toLinear(srgb[0]), toLinear(srgb[1]), toLinear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = toSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

Lab toLab(const Rgb& srgb) {
    const double r = toLinear(srgb[0]), g = toLinear(srgb[1]), b = toLinear(srgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                 y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    const auto hue = [](double b, double a) {
        // Adding 360 before fmod brings atan2's result into 0 to 360, so -90 becomes 270. A grey
        // has no hue and gets 0.
        return a == 0 && b == 0 ? 0.0 : std::fmod(deg(std::atan2(b, a)) + 360, 360);
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const bool grey = c1p * c2p == 0;
    double dh = grey ? 0 : h2 - h1;
    // The difference goes the short way round the circle: from 10 to 350 degrees it is -20, not
    // 340.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    const double dL = q[0] - p[0], dC = c2p - c1p,
                 dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lMean = (p[0] + q[0]) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    // Hues more than 180 apart are averaged across zero, so 10 and 350 give 0 and not 180. If one
    // colour is grey its hue is 0, and the plain sum is already the other's hue.
    if (!grey)
        hMean = std::abs(h1 - h2) <= 180 ? hMean / 2 : (hMean + (hMean < 360 ? 360 : -360)) / 2;
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl =
        1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    // This term turns the ellipse of tolerance for blues, with hues near 275, and fades out away
    // from them.
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

}  // namespace se::test
