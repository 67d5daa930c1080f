#include "game/ads/ads_interstitial_m.h"

namespace se {

void AdsInterstitialM::start() {
    c = 0;  // whatever the scene gave
    InterstitialPlacement::start();
}

void AdsInterstitialM::ShowInterstitialAd() {
    if (c != 2) {
        ++c;
        return;
    }
    // At the third request it keeps trying, call after call, until an ad has loaded.
    if (!loaded()) return;
    c = 0;
    interstitial->show();
    log().info("OK");
}

}  // namespace se
