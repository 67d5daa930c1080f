#include "apps/school-escape/explore_drawn.h"

#include "engine/window/tap_targets.h"

namespace se {

namespace {

// Below this a button is faded out of sight, not drawn.
constexpr float kSeen = 0.05f;

// The big banner covers the play on purpose until its own close is tapped, and the window outlines
// nothing under it: what it covers is hidden, not drawn as tappable.
bool underBigBanner(const SimulatedAds* ads, glm::vec2 ref) {
    if (!ads) return false;
    for (const BannerState& b : ads->banners())
        if (b.size == BannerSize::MediumRectangle && b.loaded && b.shown && ref.x >= b.x &&
            ref.y >= b.y && ref.x <= b.x + b.width && ref.y <= b.y + b.height)
            return true;
    return false;
}

}  // namespace

std::vector<Untappable> untappableDrawn(const Runtime& rt, const SimulatedAds* ads) {
    std::vector<Untappable> out;
    // A full-screen ad offers only its close control, and the front-ends show nothing else.
    if (ads && ads->fullScreen()) return out;
    for (const TapTarget& t : tapTargets(rt))
        if (const std::string ad = adOver(ads, t.point);
            !ad.empty() && !underBigBanner(ads, t.point))
            out.push_back({rt.defOf(t.id), "a tappable target, but " + ad + " takes the tap"});
    for (ObjectId id : rt.uiInDrawOrder()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->ui.kind != content::UiKind::Button || !d->onTap.empty() || !rt.live(id) ||
            rt.imageColor(id).a < kSeen)
            continue;
        // One covered by another element is not in sight.
        const ObjectId hit = rt.hitTest(d->ui.x + d->ui.w / 2, d->ui.y + d->ui.h / 2);
        if (hit.valid() && !(hit == id)) continue;
        out.push_back({d, "drawn as a button, but runs nothing"});
    }
    return out;
}

}  // namespace se
