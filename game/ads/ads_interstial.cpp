#include "game/ads/ads_interstial.h"

#include "game/ads/ad_settings.h"

namespace se {

void AdsInterstial::awake() {
    // The earliest moment the settings can be read: the behaviour is constructed before the
    // engine attaches it.
    gameId = world().setting(ad_settings::kVideoAdsGameId).value_or("");
}

void AdsInterstial::beforeRequest() {
    // On every request, not only the first.
    world().videoAds().initialize(gameId, false);
}

void AdsInterstial::ShowInterstitialAd() {
    if (loaded()) {
        c = 0;
        interstitial->show();
        return;
    }
    VideoAdService& video = world().videoAds();
    if (video.isReadyDefault()) {
        c = 0;
        video.showDefault();
    }
}

void AdsInterstial::onApplicationPause(bool paused) {
    // Back in the app: a loaded interstitial shows at once, without the fallback and without
    // touching the counter.
    if (!paused && loaded()) interstitial->show();
}

}  // namespace se
