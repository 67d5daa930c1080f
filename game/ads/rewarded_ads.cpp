#include "game/ads/rewarded_ads.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/ads/ad_settings.h"

namespace se {

// The shortest text that reads back as the same number ("10", "0.5"). Written with printf
// because the browser build's standard library has no floating-point std::to_chars.
std::string defaultText(double value) {
    std::array<char, 32> buf{};
    if (!std::isfinite(value)) return "?";
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf.data(), buf.size(), "%.0f", value);
        return buf.data();
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf.data(), buf.size(), "%.*g", digits, value);
        if (std::strtod(buf.data(), nullptr) == value) break;
    }
    return buf.data();
}

RewardedAds::RewardedAds(Item& item)
    : ItemPart(item),
      gameId(&item, "gameId"),
      myPlacementId(&item, "myPlacementId", "rewardedVideo"),
      Hint(&item, "Hint"),
      HintA(&item, "HintA") {
    item.operation("CreateAndLoadRewardedAd", [this] { CreateAndLoadRewardedAd(); });
    item.operation("UserChoseToWatchAd", [this] { UserChoseToWatchAd(); });
    item.operation("ShowRewardResult", [this] { ShowRewardResult(); });
    item.operation("ShowRewardedVideo", [this] { ShowRewardedVideo(); });
}

RewardedAds::~RewardedAds() = default;

void RewardedAds::registerWithVideoAds() {
    // The game identifier is a setting of the build, never a literal of the code.
    if (auto id = item.world().setting(ad_settings::kVideoAdsGameId)) gameId = *id;
    item.world().videoAds().addListener(&item);
    listening_ = true;
    item.world().videoAds().initialize(gameId, false);
}

void RewardedAds::RequestRewardAd() {
    createAndLoad(Events::All);
}

void RewardedAds::CreateAndLoadRewardedAd() {
    createAndLoad(Events::ReloadOnly);
}

void RewardedAds::createAndLoad(Events events) {
    World& w = item.world();
    const std::string unit = w.setting(ad_settings::kRewardedUnitId).value_or("");
    // The previous ad is released here; the network lets it go only once no handler of it runs.
    rewardedAd = w.adNetwork().createRewardedAd(unit);
    RewardedAd& ad = *rewardedAd;
    // Every event but the reward changes the scene or requests an ad, so it is handed to the main
    // thread; the reward only raises the atomic flag that the next update consumes.
    ad.onLoaded = hop_.wrap(w, [this] { HandleRewardedAdLoaded(); });
    if (events == Events::All) {
        ad.onOpening = hop_.wrap(w, [this] { HandleRewardedAdOpening(); });
        ad.onFailedToShow = hop_.wrap<const std::string&>(
            w, [this](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    }
    ad.onUserEarnedReward = [this](const Reward& reward) { HandleUserEarnedReward(reward); };
    ad.onClosed = hop_.wrap(w, [this] { HandleRewardedAdClosed(); });
    ad.load(AdRequest{});
}

void RewardedAds::HandleRewardedAdLoaded() {
    item.debugLog().info("HandleRewardedAdLoaded event received");
}

void RewardedAds::HandleRewardedAdOpening() {
    item.debugLog().info("HandleRewardedAdOpening event received");
}

void RewardedAds::HandleRewardedAdFailedToShow(const std::string& message) {
    item.debugLog().info("HandleRewardedAdFailedToShow event received with message: " + message);
}

void RewardedAds::HandleRewardedAdClosed() {
    item.debugLog().info("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
}

void RewardedAds::HandleUserEarnedReward(const Reward& reward) {
    // This may run on the network's thread, where the engine's log may not be written: the line
    // goes to the main thread, and the gate opens in the next update.
    World* w = &item.world();
    std::string line = "HandleRewardedAdRewarded event received for " + defaultText(reward.amount) +
                       " " + reward.type;
    w->postToMainThread([w, line = std::move(line)] { w->log().info(line); });
    item.isRewarded.raise();
}

void RewardedAds::ShowRewardResult() {
    item.i = 1;
    Hint.show();
    HintA.hide();
}

void RewardedAds::UserChoseToWatchAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        // The hint follows only if the reward event arrives.
        rewardedAd->show();
        return;
    }
    VideoAdService& video = item.world().videoAds();
    if (video.isReady(myPlacementId)) {
        // The fallback opens the gate whether or not the video is watched to the end.
        video.showDefault();
        ShowRewardResult();
        return;
    }
    // With no video anywhere the player gets the hint, but the gate stays shut.
    Hint.show();
    HintA.hide();
}

void RewardedAds::ShowRewardedVideo() {
    VideoAdService& video = item.world().videoAds();
    if (video.isReady(myPlacementId))
        video.show(myPlacementId);
    else
        item.debugLog().info("Rewarded video is not ready at the moment! Please try again later!");
}

void RewardedAds::onDestroy() {
    if (listening_) item.world().videoAds().removeListener(&item);
    listening_ = false;
}

void RewardedAds::onVideoAdFinished(const std::string&, ShowResult result) {
    if (result != ShowResult::Failed) return;
    // The service may call its listener on its own thread: the warning goes to the main thread.
    World* w = &item.world();
    w->postToMainThread([w] { w->log().warning("The ad did not finish due to an error."); });
}

}  // namespace se
