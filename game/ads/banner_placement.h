#pragma once
// What the three banner behaviours share: each requests one banner of its size and position when
// its object is created, keeps the object across scene loads, and shows the banner when the
// object first comes to life. After a scene load, the placement's new object takes the banner
// over from the old one (see awake). The behaviours differ only in their row of the table below.

#include <memory>
#include <string>
#include <string_view>

#include "game/ads/ad_settings.h"
#include "platform/ads.h"
#include "platform/behaviour.h"

namespace se {

struct BannerRow {
    const char* type;
    BannerSize size;
    BannerPosition position;
    bool logsShowHide;       // writes "Show" / "Hide" to the debug log
    const char* settingKey;  // its ad unit identifier, unless the content gives one
};

inline constexpr BannerRow kBannerRows[] = {
    {"VelonBannerB", BannerSize::SmartBanner, BannerPosition::Bottom, true,
     ad_settings::kBannerBottomUnitId},
    {"VelonBannerU", BannerSize::SmartBanner, BannerPosition::Top, true,
     ad_settings::kBannerTopUnitId},
    {"AdsBigBanner", BannerSize::MediumRectangle, BannerPosition::Bottom, false,
     ad_settings::kBigBannerUnitId},
};

constexpr const BannerRow& bannerRow(std::string_view type) {
    for (const BannerRow& row : kBannerRows)
        if (std::string_view(row.type) == type) return row;
    throw "no banner row";  // a compile-time error where it is used in a constant expression
}

class BannerPlacement : public Behaviour {
  public:
    explicit BannerPlacement(const BannerRow& row);

    void awake() override;
    void start() override;
    void Show();
    void Hide();

    Value<std::string> Android_Banner{this, "Android_Banner"};
    Value<std::string> ios_Banner{this, "ios_Banner"};  // another platform's; not used
    std::unique_ptr<BannerView> bannerView;

  private:
    void RequestBanner();

    const BannerRow& row_;
};

}  // namespace se
