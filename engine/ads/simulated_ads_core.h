#pragma once
// The shared heart of the simulated ad services: the clock, the queue of due events, the worker
// thread, and the state every simulated ad object reads and writes.
//
// Locks. `m` guards every field. `delivery` is held while an event is delivered; the destructor
// of an ad object and the removal of a video-ad listener take it too, so once they return no
// handler of theirs is running on any thread or will run again. It is recursive because a
// handler may release its own ad (a closed rewarded ad is replaced by its handler). The order is
// always `delivery` before `m`, and no handler is called while `m` is held.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/simulated_ads.h"

namespace se {

class SimInterstitial;
class SimRewarded;

struct SimulatedAds::Core {
    explicit Core(SimulatedAdsSettings s);

    mutable std::mutex m;
    std::recursive_mutex delivery;
    std::condition_variable wake;  // the worker: work fell due, or stop
    std::condition_variable idle;  // waitUntilDelivered: the worker has caught up

    SimulatedAdsSettings settings;
    std::mt19937_64 rng;
    double now = 0;     // the time of the event being delivered, or the target when caught up
    double target = 0;  // how far advance() has moved the clock

    struct Event {
        double due;
        std::uint64_t seq;
        std::function<void(double due)> apply;  // runs with `delivery` held and `m` free
    };
    std::vector<Event> queue;
    std::uint64_t nextSeq = 0;

    std::thread worker;
    bool stopWorker = false;
    bool workerBusy = false;

    std::uint64_t nextAdId = 1;
    struct Banner {
        std::uint64_t id;
        BannerState state;
        std::uint64_t loadGeneration = 0;
    };
    std::vector<Banner> banners;
    std::map<std::uint64_t, SimInterstitial*> interstitials;
    std::map<std::uint64_t, SimRewarded*> rewarded;

    // The full-screen ad on screen; `showing` tells one showing from the next, so the end of a
    // showing that the player already closed does nothing.
    std::optional<FullScreenState> full;
    double fullEnds = 0;
    bool closeRequested = false;
    std::uint64_t showing = 0;
    std::function<void(bool early)> endShowing;  // delivers the end events of the showing

    std::vector<VideoAdListener*> listeners;
    bool videoInitialised = false;
    std::map<std::string, bool> placementReady;
    std::map<std::string, std::uint64_t> placementGeneration;

    std::array<int, 4> loadCount{}, showCount{};

    // All of these expect `m` held.
    bool drawFill(double fillRate);
    void post(double delay, std::function<void(double due)> apply);
    bool hasDue() const;
    // Puts a full-screen ad on screen and schedules its end after `closesAfter` seconds.
    void startShowing(AdKind kind, const std::string& id, double closesAfter,
                      std::function<void(bool early)> end);
    void loadPlacement(const std::string& placement);

    // Expect `m` free.
    void finishShowing(std::uint64_t which, double at, std::optional<bool> early);
    bool deliverOne();  // delivers the next due event; false when none is due
    void workerLoop();
    void startWorker();
    void stopWorkerThread();
    // Calls `call` on every registered video-ad listener that is still registered when its turn
    // comes (a listener may remove itself or another).
    void notifyListeners(const std::function<void(VideoAdListener&)>& call);

    // Runs one handler of a live ad, outside `m`: `pick` runs under `m` on the ad (it may change
    // the ad's state) and returns the handler call to make, or an empty function.
    template <class Ad, class Pick>
    void notify(std::map<std::uint64_t, Ad*> Core::*ads, std::uint64_t id, Pick pick) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(m);
            auto it = (this->*ads).find(id);
            if (it == (this->*ads).end()) return;  // released: its events are dropped
            call = pick(*it->second);
        }
        if (call) call();
    }
};

std::unique_ptr<AdNetwork> makeSimulatedNetwork(std::shared_ptr<SimulatedAds::Core> core);
std::unique_ptr<VideoAdService> makeSimulatedVideoAds(std::shared_ptr<SimulatedAds::Core> core);

// A handler bound to its arguments, or an empty function when nothing subscribed.
template <class Fn, class... Args>
std::function<void()> bindHandler(const Fn& handler, Args... args) {
    if (!handler) return {};
    return [handler, args...] { handler(args...); };
}

}  // namespace se
