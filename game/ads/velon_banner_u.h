#pragma once
// VelonBannerU: a banner at the top of the screen.

#include "game/ads/banner_placement.h"

namespace se {

class VelonBannerU final : public BannerPlacement {
  public:
    static constexpr const char* kType = "VelonBannerU";
    static constexpr const BannerRow& kRow = bannerRow(kType);
    VelonBannerU() : BannerPlacement(kRow) {}
    const char* typeName() const override { return kType; }
};

}  // namespace se
