#pragma once
// VelonBannerB: a banner at the bottom of the screen.

#include "game/ads/banner_placement.h"

namespace se {

class VelonBannerB final : public BannerPlacement {
  public:
    static constexpr const char* kType = "VelonBannerB";
    static constexpr const BannerRow& kRow = bannerRow(kType);
    VelonBannerB() : BannerPlacement(kRow) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
