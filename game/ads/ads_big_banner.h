#pragma once
// AdsBigBanner: a medium-rectangle banner at the bottom of the screen. It covers the lower part
// of the screen (the way-back buttons, the inventory, the panels' close buttons), so it carries
// its own close button: Close hides the banner and its object, and the menu's sponsor button
// shows both again.

#include "game/ads/banner_placement.h"

namespace se {

class AdsBigBanner final : public BannerPlacement {
  public:
    static constexpr const char* kType = "AdsBigBanner";
    static constexpr const BannerRow& kRow = bannerRow(kType);
    AdsBigBanner() : BannerPlacement(kRow) {
        op("Close", [this] { Close(); });
    }
    const char* typeName() const override { return kType; }

    void Close() {
        Hide();
        self().hide();
    }
};

}  // namespace se
