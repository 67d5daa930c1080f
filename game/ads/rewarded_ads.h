#pragma once
// The rewarded video that unlocks a hint, with the video-ad service as fallback.

#include <memory>
#include <string>

#include "game/ads/main_thread_hop.h"
#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class RewardedAds final : public ItemPart {
  public:
    explicit RewardedAds(Item& item);
    ~RewardedAds() override;

    // Start-up steps 1 and 2 of the game manager: listen to the video-ad service and initialise
    // it, then request the first rewarded ad.
    void registerWithVideoAds();
    void RequestRewardAd();
    void CreateAndLoadRewardedAd();
    void UserChoseToWatchAd();
    void ShowRewardResult();
    void ShowRewardedVideo();

    // The rewarded ad's events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const Reward& reward);

    void onDestroy() override;
    void onVideoAdFinished(const std::string& placementId, ShowResult result);

    Value<std::string> gameId;
    Value<std::string> myPlacementId;
    ObjField Hint;
    ObjField HintA;
    std::unique_ptr<RewardedAd> rewardedAd;

  private:
    // The first ad hears five events; its replacements only loaded, reward and closed.
    enum class Events { All, ReloadOnly };
    void createAndLoad(Events events);

    MainThreadHop hop_;
    bool listening_ = false;
};

// The default text form of a double: the shortest text that reads back as the same number
// ("10" for 10.0, "0.5", "1e+21").
std::string defaultText(double value);

}  // namespace se
