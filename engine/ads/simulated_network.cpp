// The simulated ad network: banners, interstitials and rewarded ads.

#include <algorithm>

#include "engine/ads/simulated_ads_core.h"

namespace se {

namespace {

// The enumerator's value serves directly as an index into `loadCount`, so that array needs a place
// for each kind passed here.
std::size_t slot(AdKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

// The ad sizes in density-independent units, as the ad network defines them.
void placeBanner(BannerState& s) {
    // `size` and `position` must be set before the call. The box is in pixels: at 2 pixels per
    // unit, a medium rectangle would be 600 wide and 500 high.
    const float k = SimulatedAds::kPixelsPerUnit;
    if (s.size == BannerSize::MediumRectangle) {
        s.width = 300 * k;
        s.height = 250 * k;
    } else {
        s.width = SimulatedAds::kScreenWidth;  // a smart banner spans the screen's width
        s.height = 50 * k;
    }
    // Both coordinates depend on the width and height settled above. A smart banner gets x = 0. y
    // counts down from the top edge, so a bottom banner starts its own height above the lower
    // edge.
    s.x = (SimulatedAds::kScreenWidth - s.width) / 2;
    s.y = s.position == BannerPosition::Top ? 0 : SimulatedAds::kScreenHeight - s.height;
}

class SimBanner final : public BannerView {
  public:
    SimBanner(std::shared_ptr<SimulatedAds::Core> core, const std::string& unit, BannerSize size,
              BannerPosition position)
        : core_(std::move(core)) {
        std::lock_guard<std::mutex> lock(core_->m);
        // Banners and full-screen ads draw their ids from this one counter, under the lock, so an
        // id is not shared between two ads.
        id_ = core_->nextAdId++;
        BannerState s;
        s.adUnitId = unit;
        s.size = size;
        s.position = position;
        placeBanner(s);
        core_->banners.push_back({id_, s});
    }
    ~SimBanner() override {
        std::lock_guard<std::mutex> lock(core_->m);
        // A load still pending at this point carries only the id. It will find no matching record
        // and change nothing.
        std::erase_if(core_->banners, [&](const auto& b) { return b.id == id_; });
    }
    void load(const AdRequest&) override {
        std::lock_guard<std::mutex> lock(core_->m);
        ++core_->loadCount[slot(AdKind::Banner)];
        // The outcome is drawn when the load is requested, not when it completes. Until then the
        // banner keeps its previous `loaded` value, unlike a full-screen ad, which stops being
        // loaded at once.
        const bool filled = core_->drawFill(core_->settings.network.fillRate);
        auto* b = record();
        // Each load takes a new number and only the newest may write its result. After two quick
        // loads numbered 1 and 2, the callback holding 1 no longer matches and is ignored.
        const std::uint64_t generation = ++b->loadGeneration;
        SimulatedAds::Core* core = core_.get();
        const std::uint64_t id = id_;
        // The callback captures the id rather than `this` or the record, because the banner may be
        // destroyed before it runs. It locks `m` itself, so it must run after this method has
        // released that non-recursive mutex.
        core_->post(core_->settings.network.loadDelay, [core, id, generation, filled](double) {
            std::lock_guard<std::mutex> lock(core->m);
            for (auto& r : core->banners)
                if (r.id == id && r.loadGeneration == generation) r.state.loaded = filled;
        });
    }
    // Showing does not depend on loading: `shown` and `loaded` are separate flags, and a banner
    // may be marked shown before its ad has arrived.
    void show() override { setShown(true); }
    void hide() override { setShown(false); }

  private:
    // The caller holds `m`, since this walks the shared list. Use the pointer only while that lock
    // is held.
    SimulatedAds::Core::Banner* record() {
        for (auto& b : core_->banners)
            if (b.id == id_) return &b;
        return nullptr;  // unreachable: the record lives as long as this object
    }
    void setShown(bool shown) {
        std::lock_guard<std::mutex> lock(core_->m);
        record()->state.shown = shown;
    }

    std::shared_ptr<SimulatedAds::Core> core_;
    std::uint64_t id_ = 0;
};

// What the two full-screen ad objects of the network share: their registration, loading state
// and release.
template <class Base, class Self>
class SimFullScreen : public Base {
  public:
    // `registry` is a pointer to a member of Core. It tells this shared code which map,
    // interstitials or rewarded, holds ads of type `Self`. The id stays 0 until `enroll` assigns
    // one.
    SimFullScreen(std::shared_ptr<SimulatedAds::Core> core, std::string unit,
                  std::map<std::uint64_t, Self*> SimulatedAds::Core::*registry)
        : core_(std::move(core)), unit_(std::move(unit)), registry_(registry) {}

    // The most derived class enrolls once it is whole and withdraws before it is taken apart, so
    // the network never delivers to a part-built object.
    void enroll(Self* self) {
        std::lock_guard<std::mutex> lock(core_->m);
        id_ = core_->nextAdId++;
        ((*core_).*registry_)[id_] = self;
    }
    void withdraw() {
        // Waits for a handler of this ad that another thread is running.
        std::lock_guard<std::recursive_mutex> d(core_->delivery);
        // `delivery` is taken before `m`, and code that needs both must keep that order or two
        // threads could block each other. `delivery` is recursive, so a thread already holding it
        // can withdraw an ad without waiting for itself.
        std::lock_guard<std::mutex> lock(core_->m);
        ((*core_).*registry_).erase(id_);
    }

    void load(const AdRequest&) override {
        std::lock_guard<std::mutex> lock(core_->m);
        ++core_->loadCount[slot(kind())];
        // Asking for a new ad gives up the old one at once: `isLoaded` is false and `show` refuses
        // until the new result arrives.
        loaded_ = false;
        const bool filled = core_->drawFill(core_->settings.network.fillRate);
        const std::uint64_t generation = ++loadGeneration_;
        // These local copies keep `this` out of the `[=]` capture below. The ad may be gone when
        // the callback runs, so it is reached again through its registry and id.
        SimulatedAds::Core* core = core_.get();
        auto registry = registry_;
        const std::uint64_t id = id_;
        core_->post(core_->settings.network.loadDelay, [=](double) {
            core->notify(registry, id, [&](Self& ad) -> std::function<void()> {
                if (ad.loadGeneration_ != generation) return {};  // a later load replaced it
                // The flag is set before the event is handed back, so a handler that asks
                // `isLoaded` sees the new result.
                ad.loaded_ = filled;
                return ad.loadedEvent(filled);
            });
        });
    }
    bool isLoaded() const override {
        std::lock_guard<std::mutex> lock(core_->m);
        return loaded_;
    }

  protected:
    AdKind kind() const { return Self::kKind; }
    // Puts the ad on screen; the caller holds `m`.
    void startShowing() {
        // A load requested while the ad is on screen can set this again. The next `show` is still
        // refused as long as `full` is set.
        loaded_ = false;  // a shown ad is used up
        const auto& s = core_->settings;
        const bool early = s.network.outcome == ShowOutcome::ClosedEarly;
        SimulatedAds::Core* core = core_.get();
        auto registry = registry_;
        const std::uint64_t id = id_;
        // The opening event is posted with no delay instead of being called here, because the
        // caller holds `m` and a handler that called back into the ad would lock it a second time.
        core_->post(0, [core, registry, id](double) {
            core->notify(registry, id, [](Self& ad) { return bindHandler(ad.onOpening); });
        });
        // The configured outcome only selects how long the ad stays up. Which closing events
        // follow is decided by the `endedEarly` value passed to the callback.
        core_->startShowing(kind(), unit_, early ? s.closeEarlyAfter : s.adLength,
                            [core, registry, id](bool endedEarly) {
                                core->notify(registry, id,
                                             [&](Self& ad) { return ad.closedEvents(endedEarly); });
                            });
    }

    std::shared_ptr<SimulatedAds::Core> core_;
    std::string unit_;
    std::map<std::uint64_t, Self*> SimulatedAds::Core::*registry_;
    std::uint64_t id_ = 0;
    std::uint64_t loadGeneration_ = 0;
    bool loaded_ = false;
};

class SimInterstitial final : public SimFullScreen<InterstitialAd, SimInterstitial> {
  public:
    static constexpr AdKind kKind = AdKind::Interstitial;
    SimInterstitial(std::shared_ptr<SimulatedAds::Core> core, std::string unit)
        : SimFullScreen(std::move(core), std::move(unit), &SimulatedAds::Core::interstitials) {
        enroll(this);
    }
    ~SimInterstitial() override { withdraw(); }

    void show() override {
        std::lock_guard<std::mutex> lock(core_->m);
        // The interface has no failed-to-show event for interstitials: a failed show is silent
        // and leaves the ad loaded.
        if (!loaded_ || core_->full || core_->settings.network.outcome == ShowOutcome::FailedToShow)
            return;
        startShowing();
    }

    // The handler is chosen when the result arrives, so one assigned after `load` was called is
    // still used.
    std::function<void()> loadedEvent(bool filled) const {
        return bindHandler(filled ? onLoaded : onFailedToLoad);
    }
    // The argument is ignored because an interstitial closes the same way early or late. It is
    // there because the base class calls `closedEvents` with it for both kinds of ad.
    std::function<void()> closedEvents(bool) const { return bindHandler(onClosed); }
};

class SimRewarded final : public SimFullScreen<RewardedAd, SimRewarded> {
  public:
    static constexpr AdKind kKind = AdKind::Rewarded;
    SimRewarded(std::shared_ptr<SimulatedAds::Core> core, std::string unit)
        : SimFullScreen(std::move(core), std::move(unit), &SimulatedAds::Core::rewarded) {
        enroll(this);
    }
    ~SimRewarded() override { withdraw(); }

    void show() override {
        std::lock_guard<std::mutex> lock(core_->m);
        // The first reason that applies is the one reported: an unloaded ad says so even when
        // another ad is on screen. A refused show leaves `loaded_` as it was, so a loaded ad can
        // be tried again.
        const char* failure = !loaded_      ? "the ad is not loaded"
                              : core_->full ? "another ad is on screen"
                              : core_->settings.network.outcome == ShowOutcome::FailedToShow
                                  ? "the simulated network failed to show the ad"
                                  : nullptr;
        if (!failure) {
            startShowing();
            return;
        }
        SimulatedAds::Core* core = core_.get();
        const std::uint64_t id = id_;
        const std::string message = failure;
        core_->post(0, [core, id, message](double) {
            core->notify(&SimulatedAds::Core::rewarded, id,
                         [&](SimRewarded& ad) { return bindHandler(ad.onFailedToShow, message); });
        });
    }

    // The earned rewards (unless closed early), then the close.
    std::function<void()> closedEvents(bool early) const {
        // With `rewardEvents` at 2, a full viewing gives reward, reward, close. An early close, or
        // a count of 0, leaves only the close.
        std::vector<std::function<void()>> calls;
        if (!early)
            for (int i = 0; i < core_->settings.rewardEvents; ++i)
                calls.push_back(bindHandler(onUserEarnedReward, core_->settings.reward));
        calls.push_back(bindHandler(onClosed));
        // The closure owns a copy of the list, so the loop does not read the ad again between
        // handlers. Empty entries are skipped because calling an empty std::function throws.
        return [calls] {
            for (const auto& c : calls)
                if (c) c();
        };
    }
    std::function<void()> loadedEvent(bool filled) const {
        // A failed load is not reported: the interface has no event for it.
        return filled ? bindHandler(onLoaded) : std::function<void()>{};
    }
};

// Each ad receives its own shared pointer to the core, so ads may outlive the network object that
// created them.
class SimNetwork final : public AdNetwork {
  public:
    explicit SimNetwork(std::shared_ptr<SimulatedAds::Core> core) : core_(std::move(core)) {}
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, BannerSize size,
                                             BannerPosition position) override {
        return std::make_unique<SimBanner>(core_, adUnitId, size, position);
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override {
        return std::make_unique<SimInterstitial>(core_, adUnitId);
    }
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override {
        return std::make_unique<SimRewarded>(core_, adUnitId);
    }

  private:
    std::shared_ptr<SimulatedAds::Core> core_;
};

std::unique_ptr<AdNetwork> makeSimulatedNetwork(std::shared_ptr<SimulatedAds::Core> core) {
    return std::make_unique<SimNetwork>(std::move(core));
}

}  // namespace se
