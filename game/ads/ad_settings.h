#pragma once
// The keys of the build's settings that the ad behaviours read (world().setting(key)). The
// values identify the publisher's accounts and are never written in the code.

namespace se::ad_settings {

inline constexpr const char* kVideoAdsGameId = "videoAds.gameId";
inline constexpr const char* kRewardedUnitId = "ads.rewardedUnitId";
inline constexpr const char* kInterstitialUnitId = "ads.interstitialUnitId";
inline constexpr const char* kBannerBottomUnitId = "ads.bannerBottomUnitId";
inline constexpr const char* kBannerTopUnitId = "ads.bannerTopUnitId";
inline constexpr const char* kBigBannerUnitId = "ads.bigBannerUnitId";

}  // namespace se::ad_settings
