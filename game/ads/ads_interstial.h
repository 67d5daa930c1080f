#pragma once
// AdsInterstial: an interstitial shown on every request when one is ready, with the video-ad
// service's default placement as fallback, and shown again when the player returns to the app.

#include <cstdint>
#include <string>

#include "game/ads/interstitial_placement.h"

namespace se {

class AdsInterstial final : public InterstitialPlacement {
  public:
    static constexpr const char* kType = "AdsInterstial";
    const char* typeName() const override { return kType; }

    void awake() override;
    void ShowInterstitialAd() override;
    void onApplicationPause(bool paused) override;

    // Shared by every instance; set to 0 whenever an ad is shown and never increased.
    static inline std::int32_t c = 0;
    static std::int32_t getC() { return c; }

  private:
    void beforeRequest() override;

    std::string gameId;
};

}  // namespace se
