#pragma once
// The rewarded video that unlocks a hint, with the video-ad service as fallback.

#include <memory>
#include <string>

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
    void ShowRewardResult();
    void onDestroy() override;
    void onVideoAdFinished(const std::string& placementId, ShowResult result);

    Value<std::string> gameId;
    Value<std::string> myPlacementId;
    std::unique_ptr<RewardedAd> rewardedAd;
    ObjField Hint;
    ObjField HintA;

private:
    bool listening_ = false;
};

}  // namespace se
