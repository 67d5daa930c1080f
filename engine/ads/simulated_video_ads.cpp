// The simulated video-ad service: listeners, initialisation with a game identifier, readiness
// per placement, and showing a placement.

#include <algorithm>

#include "engine/ads/simulated_ads_core.h"

namespace se {

// The caller must not hold `m`, which is locked here and is not recursive. It is released around
// each call so that a listener can call back into the service.
void SimulatedAds::Core::notifyListeners(const std::function<void(VideoAdListener&)>& call) {
    std::vector<VideoAdListener*> snapshot;
    {
        std::lock_guard<std::mutex> lock(m);
        // The copy keeps the loop valid when a callback changes the list. If A removes B during
        // its own call, the check below skips B; a listener added meanwhile first hears the next
        // event.
        snapshot = listeners;
    }
    for (VideoAdListener* l : snapshot) {
        {
            std::lock_guard<std::mutex> lock(m);
            if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) continue;
        }
        call(*l);
    }
}

// The caller holds `m`, which guards the counters and maps changed here. The placement is not
// ready from this moment until the posted result arrives.
void SimulatedAds::Core::loadPlacement(const std::string& placement) {
    ++loadCount[static_cast<std::size_t>(AdKind::Video)];
    placementReady[placement] = false;
    const bool filled = drawFill(settings.videoAds.fillRate);
    const std::uint64_t generation = ++placementGeneration[placement];
    post(settings.videoAds.loadDelay, [this, placement, filled, generation](double) {
        {
            std::lock_guard<std::mutex> lock(m);
            // A newer load of the same placement has raised the number, so this older result is
            // dropped without touching readiness or telling anyone.
            if (placementGeneration[placement] != generation) return;
            // Readiness is stored before the listeners hear of it, so a listener that asks
            // `isReady` gets true. The inner block ends first because `notifyListeners` takes `m`
            // itself.
            placementReady[placement] = filled;
        }
        // A placement that got no ad stays silent, as the real service does until it fills.
        if (filled) notifyListeners([&](VideoAdListener& l) { l.onVideoAdReady(placement); });
    });
}

namespace {

// This object has no state besides the core. Listeners, readiness and the initialised flag live
// there, so two services made on one core would share them.
class SimVideoAds final : public VideoAdService {
  public:
    explicit SimVideoAds(std::shared_ptr<SimulatedAds::Core> core) : core_(std::move(core)) {}

    void addListener(VideoAdListener* listener) override {
        std::lock_guard<std::mutex> lock(core_->m);
        auto& ls = core_->listeners;
        // Null and repeated listeners are ignored, so a listener hears each event once and a
        // single `removeListener` is enough.
        if (listener && std::find(ls.begin(), ls.end(), listener) == ls.end())
            ls.push_back(listener);
    }
    void removeListener(VideoAdListener* listener) override {
        // Waits for a callback that another thread is making, so the listener may go away.
        std::lock_guard<std::recursive_mutex> d(core_->delivery);
        // The order is `delivery`, then `m`, the same as when a full-screen ad withdraws.
        std::lock_guard<std::mutex> lock(core_->m);
        std::erase(core_->listeners, listener);
    }
    void initialize(const std::string& gameId, bool /*testMode*/) override {
        std::lock_guard<std::mutex> lock(core_->m);
        // Like the real service, a second initialisation changes nothing.
        if (core_->videoInitialised) return;
        // The flag is still false here, so a later call with a proper identifier can initialise
        // the service.
        if (gameId.empty()) return error("initialize: the game identifier is empty");
        core_->videoInitialised = true;
        for (const auto& p : core_->settings.placements) core_->loadPlacement(p);
    }
    bool isReady(const std::string& placementId) const override {
        std::lock_guard<std::mutex> lock(core_->m);
        // `find` is used so that asking about an unknown placement does not add it to the map; it
        // simply counts as not ready.
        auto it = core_->placementReady.find(placementId);
        return it != core_->placementReady.end() && it->second;
    }
    // `defaultPlacement` locks and releases `m` before `isReady` locks it again. Holding it across
    // both would deadlock.
    bool isReadyDefault() const override { return isReady(defaultPlacement()); }
    void showDefault() override { show(defaultPlacement()); }
    void show(const std::string& placementId) override {
        std::lock_guard<std::mutex> lock(core_->m);
        auto it = core_->placementReady.find(placementId);
        if (it == core_->placementReady.end() || !it->second)
            return error("show: placement \"" + placementId + "\" is not ready");
        if (core_->full) return error("show: another ad is on screen");
        // The ad is used up before the outcome is considered, so even a show that fails costs the
        // placement its ad. The two refusals above leave readiness alone.
        it->second = false;
        SimulatedAds::Core* core = core_.get();
        const std::string p = placementId;
        // Each accepted show ends here, whatever its result: listeners are told first, while the
        // placement is not ready, and then its next ad is requested. `m` is taken only after
        // `notifyListeners` has returned, because that function locks it and `loadPlacement` needs
        // it held.
        auto finished = [core, p](ShowResult result) {
            core->notifyListeners([&](VideoAdListener& l) { l.onVideoAdFinished(p, result); });
            std::lock_guard<std::mutex> lock(core->m);
            core->loadPlacement(p);
        };
        const auto& s = core_->settings;
        if (s.videoAds.outcome == ShowOutcome::FailedToShow) {
            core_->post(0, [finished](double) { finished(ShowResult::Failed); });
            return;
        }
        const bool early = s.videoAds.outcome == ShowOutcome::ClosedEarly;
        // The start is posted before the showing begins and not called directly, since `m` is held
        // here.
        core_->post(0, [core, p](double) {
            core->notifyListeners([&](VideoAdListener& l) { l.onVideoAdStarted(p); });
        });
        core_->startShowing(AdKind::Video, p, early ? s.closeEarlyAfter : s.adLength,
                            [finished](bool endedEarly) {
                                finished(endedEarly ? ShowResult::Skipped : ShowResult::Finished);
                            });
    }

  private:
    // Returns a copy, so the caller can use the name after the lock is released.
    std::string defaultPlacement() const {
        std::lock_guard<std::mutex> lock(core_->m);
        return core_->settings.defaultPlacement;
    }
    // Reported to the listeners as the service's error callback; the caller holds `m`.
    void error(const std::string& message) {
        SimulatedAds::Core* core = core_.get();
        // Posting lets `error` be called under `m`: the listeners are reached later, from a
        // callback that can take the lock itself. The message is copied into it because the
        // caller's string will be gone.
        core_->post(0, [core, message](double) {
            core->notifyListeners([&](VideoAdListener& l) { l.onVideoAdError(message); });
        });
    }

    std::shared_ptr<SimulatedAds::Core> core_;
};

}  // namespace

std::unique_ptr<VideoAdService> makeSimulatedVideoAds(std::shared_ptr<SimulatedAds::Core> core) {
    return std::make_unique<SimVideoAds>(std::move(core));
}

}  // namespace se
