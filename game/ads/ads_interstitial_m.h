#pragma once
// AdsInterstitialM: an interstitial shown on every third request.

#include "game/ads/interstitial_placement.h"

namespace se {

class AdsInterstitialM final : public InterstitialPlacement {
  public:
    static constexpr const char* kType = "AdsInterstitialM";
    const char* typeName() const override { return kType; }

    void start() override;
    void ShowInterstitialAd() override;

    Value<int> c{this, "c"};  // requests since the last showing
};

}  // namespace se
