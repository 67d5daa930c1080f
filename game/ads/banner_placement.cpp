#include "game/ads/banner_placement.h"

namespace se {

BannerPlacement::BannerPlacement(const BannerRow& row) : row_(row) {
    op("Show", [this] { Show(); });
    op("Hide", [this] { Hide(); });
}

void BannerPlacement::awake() {
    // The banner's object survives scene loads, so a reload of the scene builds a second one
    // beside it. Banners and their requests would pile up with every return to the title: the
    // newcomer leaves the placement to the banner already there and removes its own object. It
    // is removed from the main thread's next frame, since the engine is still creating objects.
    World& w = world();
    const ObjectId me = self().id();
    for (ObjectId other : w.findAll(self().name())) {
        if (other == me || !w.alive(other) || !w.behaviourOn(other, row_.type)) continue;
        twin_ = true;
        w.postToMainThread([&w, me] {
            if (w.alive(me)) w.destroyObject(me);
        });
        return;
    }
    w.keepAcrossLoads(me);
    if (Android_Banner.get().empty()) Android_Banner = w.setting(row_.settingKey).value_or("");
    RequestBanner();
}

void BannerPlacement::start() {
    if (bannerView) bannerView->show();
}

void BannerPlacement::RequestBanner() {
    bannerView = world().adNetwork().createBanner(Android_Banner, row_.size, row_.position);
    bannerView->load(AdRequest{});
}

void BannerPlacement::Show() {
    if (!bannerView) return;
    bannerView->show();
    if (row_.logsShowHide) log().info("Show");
}

void BannerPlacement::Hide() {
    if (!bannerView) return;
    bannerView->hide();
    if (row_.logsShowHide) log().info("Hide");
}

}  // namespace se
