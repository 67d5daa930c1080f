#include "game/ads/rewarded_ads.h"

namespace se {

RewardedAds::RewardedAds(Item& item)
    : ItemPart(item),
      gameId(&item, "gameId"),
      myPlacementId(&item, "myPlacementId", "rewardedVideo"),
      Hint(&item, "Hint"),
      HintA(&item, "HintA") {
    item.operation("ShowRewardResult", [this] { ShowRewardResult(); });
}

RewardedAds::~RewardedAds() = default;

void RewardedAds::registerWithVideoAds() {
    // The game identifier is a setting of the build, never a literal of the code.
    if (auto id = item.world().setting("videoAds.gameId")) gameId = *id;
    item.world().videoAds().addListener(&item);
    listening_ = true;
    item.world().videoAds().initialize(gameId, false);
}

void RewardedAds::RequestRewardAd() {
    const std::string unit = item.world().setting("ads.rewardedUnitId").value_or("");
    rewardedAd = item.world().adNetwork().createRewardedAd(unit);
    rewardedAd->load(AdRequest{});
}

void RewardedAds::ShowRewardResult() {
    item.i = 1;
    Hint.show();
    HintA.hide();
}

void RewardedAds::onDestroy() {
    if (listening_) item.world().videoAds().removeListener(&item);
    listening_ = false;
}

void RewardedAds::onVideoAdFinished(const std::string&, ShowResult result) {
    if (result == ShowResult::Failed) item.debugLog().warning("The ad did not finish due to an error.");
}

}  // namespace se
