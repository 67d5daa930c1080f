#include "game/ads/interstitial_placement.h"

#include "game/ads/ad_settings.h"

namespace se {

InterstitialPlacement::InterstitialPlacement() {
    op("RequestInterstitial", [this] { RequestInterstitial(); });
    op("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
    op("DestroyInterstitialAd", [this] { DestroyInterstitialAd(); });
}

void InterstitialPlacement::start() {
    RequestInterstitial();
}

void InterstitialPlacement::RequestInterstitial() {
    beforeRequest();
    World& w = world();
    interstitial.reset();
    interstitial =
        w.adNetwork().createInterstitial(w.setting(ad_settings::kInterstitialUnitId).value_or(""));
    // The handlers invoke scene listeners and request ads, so every event is handed to the main
    // thread first. Leaving the application is not subscribed.
    interstitial->onLoaded = hop_.wrap(w, [this] { HandleOnAdLoaded(); });
    interstitial->onFailedToLoad = hop_.wrap(w, [this] { HandleOnAdFailedToLoad(); });
    interstitial->onOpening = hop_.wrap(w, [this] { HandleOnAdOpened(); });
    interstitial->onClosed = hop_.wrap(w, [this] { HandleOnAdClosed(); });
    interstitial->load(AdRequest{});
}

void InterstitialPlacement::DestroyInterstitialAd() {
    interstitial.reset();
}

void InterstitialPlacement::HandleOnAdLoaded() {
    log().info("HandleAdLoaded event received");
}

// A failed load is not retried: the next request comes only after a later close.
void InterstitialPlacement::HandleOnAdFailedToLoad() {}

void InterstitialPlacement::HandleOnAdOpened() {
    log().info("HandleAdOpened event received");
    OnOpeningAd.invoke();
}

void InterstitialPlacement::HandleOnAdClosed() {
    log().info("HandleAdClosed event received");
    OnClosedAd.invoke();
    RequestInterstitial();
}

void InterstitialPlacement::HandleOnAdLeavingApplication() {
    log().info("HandleAdLeavingApplication event received");
}

}  // namespace se
