#include "engine/render/overlays.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

const char* kindName(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::Video:
            return "Video ad";
    }
    return "Ad";
}

void drawBanner(const BannerState& b, TextureCache& tex, QuadPainter& quads, TextPainter& text) {
    const Rect r{b.x, b.y, b.width, b.height};
    quads.fill(r, {0.93f, 0.93f, 0.9f, 1}, tex);
    quads.outline(r, 3, {0.45f, 0.45f, 0.5f, 1}, tex);
    quads.fill({r.x + 8, r.y + 8, 54, 34}, {0.95f, 0.75f, 0.2f, 1}, tex);
    text.drawInRect("Ad", {r.x + 8, r.y + 8, 54, 34}, 26, {0.1f, 0.1f, 0.1f, 1}, TextAlign::Center);
    const char* what = b.size == BannerSize::MediumRectangle ? "Simulated ad: medium rectangle"
                                                             : "Simulated ad: banner";
    text.drawInRect(what, {r.x + 70, r.y, r.w - 80, r.h}, 34, {0.2f, 0.2f, 0.25f, 1},
                    TextAlign::Center);
}

void drawFullScreen(const FullScreenState& ad, TextureCache& tex, QuadPainter& quads,
                    TextPainter& text) {
    quads.fill({0, 0, 1080, 1920}, {0.06f, 0.08f, 0.16f, 1}, tex);
    quads.fill({90, 560, 900, 640}, {0.16f, 0.22f, 0.42f, 1}, tex);
    text.drawInRect("Advertisement", {90, 600, 900, 120}, 84, {1, 1, 1, 1}, TextAlign::Center);
    text.drawInRect(std::string(kindName(ad.kind)) + " (simulated)", {90, 740, 900, 80}, 48,
                    {0.8f, 0.85f, 1, 1}, TextAlign::Center);
    text.drawInRect(ad.id, {90, 830, 900, 60}, 32, {0.6f, 0.65f, 0.8f, 1}, TextAlign::Center);
    text.drawInRect(adCountdown(ad), {90, 960, 900, 100}, 64, {1, 0.9f, 0.5f, 1},
                    TextAlign::Center);
    // The progress of the ad along the bottom of the card.
    const float done = ad.length > 0 ? static_cast<float>(1 - ad.timeLeft / ad.length) : 1.0f;
    quads.fill({130, 1110, 820, 24}, {0.1f, 0.12f, 0.2f, 1}, tex);
    quads.fill({130, 1110, 820 * std::fmax(0.0f, std::fmin(1.0f, done)), 24}, {1, 0.8f, 0.3f, 1},
               tex);
    const Rect c = adCloseControl();
    quads.fill(c, {1, 1, 1, 0.9f}, tex);
    text.drawInRect("×", c, 96, {0.05f, 0.05f, 0.1f, 1}, TextAlign::Center);
    if (ad.kind == AdKind::Rewarded || ad.kind == AdKind::Video)
        if (ad.timeLeft > 0)
            text.drawInRect("Closing now earns no reward", {c.x - 520, c.y + c.h + 8, 640, 50}, 32,
                            {0.8f, 0.8f, 0.9f, 1}, TextAlign::Right);
}

}  // namespace

Rect skipControl() {
    return {790, 50, 250, 110};
}

Rect adCloseControl() {
    return {930, 60, 120, 120};
}

std::string adCountdown(const FullScreenState& ad) {
    const int left = static_cast<int>(std::ceil(std::fmax(0.0, ad.timeLeft)));
    const bool rewarded = ad.kind == AdKind::Rewarded || ad.kind == AdKind::Video;
    if (left == 0) return rewarded ? "Reward earned" : "Closing";
    return (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s";
}

void drawOverlays(const Overlays& o, TextureCache& tex, QuadPainter& quads, TextPainter& text) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const OutlineBox& b : o.outlines) {
        quads.outline(b.rect, 5, {1, 0.85f, 0.1f, 0.95f}, tex);
        text.drawAt(b.label, b.rect.x + b.rect.w / 2, b.rect.y + 22, 30, {1, 0.95f, 0.6f, 1},
                    {0, 0, 0, 0.7f});
    }
    for (const BannerState& b : o.ads.banners)
        if (b.loaded && b.shown) drawBanner(b, tex, quads, text);
    if (o.ads.fullScreen) drawFullScreen(*o.ads.fullScreen, tex, quads, text);
    if (!o.toast.empty()) text.drawAt(o.toast, 540, 1780, 40, {1, 1, 1, 1}, {0, 0, 0, 0.75f});
    if (!o.saved.empty()) text.drawAt(o.saved, 150, 110, 34, {0.75f, 1, 0.75f, 1}, {0, 0, 0, 0.6f});
    if (!o.skip.empty()) {
        const Rect c = skipControl();
        quads.fill(c, {0.08f, 0.08f, 0.12f, 0.8f}, tex);
        quads.outline(c, 4, {1, 1, 1, 0.9f}, tex);
        text.drawInRect(o.skip, c, 44, {1, 1, 1, 1}, TextAlign::Center);
    }
}

bool sameOverlays(const Overlays& a, const Overlays& b) {
    auto sameBanner = [](const BannerState& x, const BannerState& y) {
        return x.loaded == y.loaded && x.shown == y.shown && x.x == y.x && x.y == y.y &&
               x.width == y.width && x.height == y.height && x.size == y.size;
    };
    auto sameOutline = [](const OutlineBox& x, const OutlineBox& y) {
        return x.rect.x == y.rect.x && x.rect.y == y.rect.y && x.rect.w == y.rect.w &&
               x.rect.h == y.rect.h && x.label == y.label;
    };
    const auto& fa = a.ads.fullScreen;
    const auto& fb = b.ads.fullScreen;
    // A full-screen ad's card changes with its time left (the countdown and its progress bar).
    const bool sameAd = fa.has_value() == fb.has_value() &&
                        (!fa || (fa->kind == fb->kind && fa->id == fb->id &&
                                 fa->timeLeft == fb->timeLeft && fa->length == fb->length));
    return sameAd && a.toast == b.toast && a.skip == b.skip && a.saved == b.saved &&
           a.pressed == b.pressed &&
           std::equal(a.ads.banners.begin(), a.ads.banners.end(), b.ads.banners.begin(),
                      b.ads.banners.end(), sameBanner) &&
           std::equal(a.outlines.begin(), a.outlines.end(), b.outlines.begin(), b.outlines.end(),
                      sameOutline);
}

}  // namespace se
