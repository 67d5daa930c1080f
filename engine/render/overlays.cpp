/*
 * Draws what lies over the game in a fixed order, with depth testing off so that later items cover
 * earlier ones: outlines, banners, the full-screen ad, then the toast, the saved mark and the skip
 * control. Positions are constants in reference pixels. sameOverlays compares two such states
 * field by field, so that a caller can tell whether the picture would change.
 */
#include "engine/render/overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/render/house_ads.h"

namespace se {

Rect skipControl() {
    return {790, 50, 250, 110};
}

Rect adCloseControl() {
    return {930, 60, 120, 120};
}

std::string adCountdown(const FullScreenState& ad) {
    // Rounded up, so a part of a second still shows as one: 2.1 gives 3, and 0 appears when no
    // time is left. A negative time counts as 0.
    const int left = static_cast<int>(std::ceil(std::fmax(0.0, ad.timeLeft)));
    const bool rewarded = ad.kind == AdKind::Rewarded || ad.kind == AdKind::Video;
    if (left == 0) return rewarded ? "Reward earned" : "Closing";
    return (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s";
}

void drawOverlays(const Overlays& o, TextureCache& tex, QuadPainter& quads, TextPainter& text) {
    // The depth test stays off and blending stays on after the call; a later pass that needs
    // otherwise sets its own state.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const OutlineBox& b : o.outlines) {
        quads.outline(b.rect, 5, {1, 0.85f, 0.1f, 0.95f}, tex);
        text.drawAt(b.label, b.rect.x + b.rect.w / 2, b.rect.y + 22, 30, {1, 0.95f, 0.6f, 1},
                    {0, 0, 0, 0.7f});
    }
    for (const BannerState& b : o.ads.banners)
        if (b.loaded && b.shown) drawHouseBanner(b, tex, quads, text);
    if (o.ads.fullScreen)
        drawHouseFullScreen(*o.ads.fullScreen, adCloseControl(), adCountdown(*o.ads.fullScreen),
                            tex, quads, text);
    if (!o.toast.empty()) text.drawAt(o.toast, 540, 1780, 40, {1, 1, 1, 1}, {0, 0, 0, 0.75f});
    if (!o.saved.empty()) text.drawAt(o.saved, 150, 110, 34, {0.75f, 1, 0.75f, 1}, {0, 0, 0, 0.6f});
    if (!o.skip.empty()) {
        const Rect c = skipControl();
        quads.fill(c, {0.08f, 0.08f, 0.12f, 0.8f}, tex);
        quads.outline(c, 4, {1, 1, 1, 0.9f}, tex);
        text.drawInRect(o.skip, c, 44, {1, 1, 1, 1}, TextAlign::Center);
    }
}

// Anything new in Overlays that alters the picture must be compared here too, or its change goes
// unnoticed. The test errs toward a difference: a banner that is not shown still counts when its
// position changes.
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
    // The four-iterator form of std::equal also compares lengths, so lists of unequal size differ
    // and neither is read past its end.
    return sameAd && a.toast == b.toast && a.skip == b.skip && a.saved == b.saved &&
           a.pressed == b.pressed &&
           std::equal(a.ads.banners.begin(), a.ads.banners.end(), b.ads.banners.begin(),
                      b.ads.banners.end(), sameBanner) &&
           std::equal(a.outlines.begin(), a.outlines.end(), b.outlines.begin(), b.outlines.end(),
                      sameOutline);
}

}  // namespace se
