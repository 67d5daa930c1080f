#pragma once
// AdsBigBanner: a medium-rectangle banner at the bottom of the screen.

#include "game/ads/banner_placement.h"

namespace se {

class AdsBigBanner final : public BannerPlacement {
  public:
    static constexpr const char* kType = "AdsBigBanner";
    static constexpr const BannerRow& kRow = bannerRow(kType);
    AdsBigBanner() : BannerPlacement(kRow) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
