#include "game/ads/banner_placement.h"

namespace se {

BannerPlacement::BannerPlacement(const BannerRow& row) : row_(row) {
    op("Show", [this] { Show(); });
    op("Hide", [this] { Hide(); });
}

void BannerPlacement::awake() {
    // The banner's object survives scene loads, so every reload of the scene (each return to the
    // title) builds a second one beside it, and banners and their requests would pile up. The
    // newcomer takes over the banner of the one already there, whose object then goes: the
    // newcomer is what the fresh scene bound (the game manager's fields, buttons), so removing
    // it instead would leave those bound to an object that is gone. The old object is removed
    // in the main thread's next frame, since the engine is still creating objects now.
    World& w = world();
    const ObjectId me = self().id();
    for (ObjectId other : w.findAll(self().name())) {
        if (other == me) continue;
        auto* twin = static_cast<BannerPlacement*>(w.behaviourOn(other, row_.type));
        if (!twin || !twin->bannerView) continue;
        bannerView = std::move(twin->bannerView);
        Android_Banner = twin->Android_Banner.get();
        // The banner stays as it was, and so does what the scene hangs under its object (the
        // big banner's close button): shown with it, as the old object was.
        if (w.live(other)) self().show();
        w.postToMainThread([&w, other] {
            if (w.alive(other)) w.destroyObject(other);
        });
        break;
    }
    w.keepAcrossLoads(me);
    if (bannerView) return;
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
