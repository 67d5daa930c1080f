#pragma once
// The two ad services as the game sees them, shaped like a real SDK adapter. The engine ships a
// simulated implementation; a phone build would put the real SDKs behind the same classes.

#include <functional>
#include <memory>
#include <string>

namespace se {

struct AdRequest {};  // a default request: no keywords, no targeting, no extras

enum class BannerSize { SmartBanner, MediumRectangle };
enum class BannerPosition { Top, Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Event subscriptions. An event with no handler is dropped. Handlers may be called on another
// thread when the network is set so; the game hands such events to the main thread itself.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    std::function<void()> onLoaded, onFailedToLoad, onOpening, onClosed, onLeavingApplication;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    std::function<void()> onLoaded, onOpening, onClosed;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const Reward& reward)> onUserEarnedReward;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, BannerSize size,
                                                     BannerPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdListener {
  public:
    virtual ~VideoAdListener() = default;
    virtual void onVideoAdReady(const std::string& placementId) = 0;
    virtual void onVideoAdError(const std::string& message) = 0;
    virtual void onVideoAdStarted(const std::string& placementId) = 0;
    virtual void onVideoAdFinished(const std::string& placementId, ShowResult result) = 0;
};

class VideoAdService {
  public:
    virtual ~VideoAdService() = default;
    virtual void addListener(VideoAdListener* listener) = 0;
    virtual void removeListener(VideoAdListener* listener) = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual bool isReadyDefault() const = 0;
    virtual void showDefault() = 0;
    virtual void show(const std::string& placementId) = 0;
};

}  // namespace se
