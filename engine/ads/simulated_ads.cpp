// The simulation's clock, event queue and worker thread, and the read-only state it exposes.

#include "engine/ads/simulated_ads.h"

#include <algorithm>

#include "engine/ads/simulated_ads_core.h"

namespace se {

namespace {
// Slack in seconds for comparing clock values: ten steps of 0.1 add up to just under 1.0 and must
// still reach an event due at 1.0.
constexpr double kEpsilon = 1e-9;
std::size_t slot(AdKind kind) {
    return static_cast<std::size_t>(kind);
}
}  // namespace

// rng takes the seed from the member, since s has been moved from; this needs settings to be
// declared before rng in Core.
SimulatedAds::Core::Core(SimulatedAdsSettings s) : settings(std::move(s)), rng(settings.seed) {}

bool SimulatedAds::Core::drawFill(double fillRate) {
    // Our own conversion keeps the draws the same on every standard library.
    const double u = static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0);
    // u is 53 random bits divided by 2^53, so it lies in [0, 1): a rate of 1 always fills and a
    // rate of 0 never does.
    return u < fillRate;
}

// Due times count from now, not target, so follow-up events keep their place inside one large
// advance(). With target at 10, an event running at 1 that posts a delay of 2 gets 3, and is
// delivered in the same run.
void SimulatedAds::Core::post(double delay, std::function<void(double)> apply) {
    queue.push_back({now + std::max(0.0, delay), nextSeq++, std::move(apply)});
    wake.notify_one();
}

bool SimulatedAds::Core::hasDue() const {
    return std::any_of(queue.begin(), queue.end(),
                       [&](const Event& e) { return e.due <= target + kEpsilon; });
}

bool SimulatedAds::Core::deliverOne() {
    Event event;
    {
        std::lock_guard<std::mutex> lock(m);
        auto best = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->due > target + kEpsilon) continue;
            if (best == queue.end() || it->due < best->due ||
                (it->due == best->due && it->seq < best->seq))
                best = it;
        }
        if (best == queue.end()) {
            // Caught up: the clock moves on from the last event's time to the target.
            now = target;
            return false;
        }
        event = std::move(*best);
        queue.erase(best);
        now = std::max(now, event.due);
    }
    std::lock_guard<std::recursive_mutex> lock(delivery);
    event.apply(event.due);
    return true;
}

void SimulatedAds::Core::workerLoop() {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
        wake.wait(lock, [&] { return stopWorker || hasDue(); });
        if (stopWorker) return;
        // Set before m is released, so waitUntilDelivered() does not take a queue that
        // deliverOne() has just emptied for finished work while the handler still runs.
        workerBusy = true;
        lock.unlock();
        while (deliverOne()) {
        }
        lock.lock();
        workerBusy = false;
        idle.notify_all();
    }
}

void SimulatedAds::Core::startWorker() {
    // Clears the flag left by an earlier stop, or the new worker would return at once.
    stopWorker = false;
    worker = std::thread([this] { workerLoop(); });
}

// Does nothing without a worker. The flag is set under m so the worker cannot miss it between its
// test and its sleep, and m is free again before the join because the worker needs it to finish.
void SimulatedAds::Core::stopWorkerThread() {
    if (!worker.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m);
        stopWorker = true;
    }
    wake.notify_all();
    worker.join();
}

void SimulatedAds::Core::startShowing(AdKind kind, const std::string& id, double closesAfter,
                                      std::function<void(bool)> end) {
    const double length = settings.adLength;
    full = FullScreenState{kind, id, length, length};
    // Holds the full length even when the ad closes sooner, which is how finishShowing() tells the
    // two apart: with a length of 5, a close after 2 leaves 3 seconds and counts as early, a close
    // after 5 does not.
    fullEnds = now + length;
    closeRequested = false;
    endShowing = std::move(end);
    ++showCount[slot(kind)];
    const std::uint64_t which = ++showing;
    post(closesAfter, [this, which](double at) { finishShowing(which, at, std::nullopt); });
}

void SimulatedAds::Core::finishShowing(std::uint64_t which, double at, std::optional<bool> early) {
    std::function<void(bool)> end;
    bool endedEarly = false;
    {
        std::lock_guard<std::mutex> lock(m);
        if (which != showing || !full) return;  // the player closed it already
        endedEarly = early.value_or(fullEnds > at + kEpsilon);
        full.reset();
        end = std::move(endShowing);
        endShowing = nullptr;
    }
    // Called with m released, and after the showing is cleared, so the callback can lock m itself.
    if (end) end(endedEarly);
}

// ---------------------------------------------------------------------------------------------

SimulatedAds::SimulatedAds(SimulatedAdsSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))),
      network_(makeSimulatedNetwork(core_)),
      videoAds_(makeSimulatedVideoAds(core_)) {
    if (core_->settings.eventThread == EventThread::Worker) core_->startWorker();
}

SimulatedAds::~SimulatedAds() {
    // The worker uses the Core through a raw pointer, and destroying a thread that is still
    // joinable would end the program.
    core_->stopWorkerThread();
}

AdNetwork& SimulatedAds::network() {
    return *network_;
}
VideoAdService& SimulatedAds::videoAds() {
    return *videoAds_;
}

void SimulatedAds::configure(const SimulatedAdsSettings& settings) {
    const EventThread before = this->settings().eventThread;
    if (before == EventThread::Worker && settings.eventThread == EventThread::Main)
        core_->stopWorkerThread();  // what it had not delivered yet, advance() now delivers
    {
        std::lock_guard<std::mutex> lock(core_->m);
        core_->settings = settings;
    }
    if (before == EventThread::Main && settings.eventThread == EventThread::Worker)
        core_->startWorker();
}

SimulatedAdsSettings SimulatedAds::settings() const {
    std::lock_guard<std::mutex> lock(core_->m);
    return core_->settings;
}

void SimulatedAds::advance(double seconds) {
    bool onWorker = false;
    {
        std::lock_guard<std::mutex> lock(core_->m);
        // A negative step counts as zero, so the target never moves back.
        core_->target += std::max(0.0, seconds);
        onWorker = core_->worker.joinable();
        if (onWorker) core_->wake.notify_one();
    }
    if (!onWorker)
        while (core_->deliverOne()) {
        }
}

void SimulatedAds::waitUntilDelivered() {
    std::unique_lock<std::mutex> lock(core_->m);
    if (!core_->worker.joinable()) {
        lock.unlock();
        while (core_->deliverOne()) {
        }
        return;
    }
    // Both tests are needed: an event being delivered has already left the queue, and an idle
    // worker may not have woken yet for events that are due.
    core_->idle.wait(lock, [&] { return !core_->workerBusy && !core_->hasDue(); });
}

double SimulatedAds::now() const {
    std::lock_guard<std::mutex> lock(core_->m);
    return core_->now;
}

std::optional<double> SimulatedAds::nextEventIn() const {
    std::lock_guard<std::mutex> lock(core_->m);
    std::optional<double> next;
    for (const auto& e : core_->queue)
        if (!next || e.due - core_->target < *next) next = std::max(0.0, e.due - core_->target);
    return next;
}

std::vector<BannerState> SimulatedAds::banners() const {
    std::lock_guard<std::mutex> lock(core_->m);
    std::vector<BannerState> out;
    for (const auto& b : core_->banners) out.push_back(b.state);
    return out;
}

std::optional<FullScreenState> SimulatedAds::fullScreen() const {
    std::lock_guard<std::mutex> lock(core_->m);
    if (!core_->full) return std::nullopt;
    FullScreenState s = *core_->full;
    // Worked out on each read, as the stored copy keeps its starting value: an end at 5 with the
    // clock at 3.5 gives 1.5.
    s.timeLeft = std::max(0.0, core_->fullEnds - core_->now);
    return s;
}

int SimulatedAds::loads(AdKind kind) const {
    std::lock_guard<std::mutex> lock(core_->m);
    return core_->loadCount[slot(kind)];
}

int SimulatedAds::shows(AdKind kind) const {
    std::lock_guard<std::mutex> lock(core_->m);
    return core_->showCount[slot(kind)];
}

// Queues the end instead of running it, so the callback runs on the delivering thread; without a
// worker, that is the next advance() or waitUntilDelivered(). Whether it was early is settled at
// the moment of the call, and a repeated request is ignored.
void SimulatedAds::closeFullScreen() {
    std::lock_guard<std::mutex> lock(core_->m);
    if (!core_->full || core_->closeRequested) return;
    core_->closeRequested = true;
    const bool early = core_->fullEnds > core_->now + kEpsilon;
    const std::uint64_t which = core_->showing;
    // A raw pointer is enough, since the event sits in this Core's own queue; a shared one there
    // would keep the Core alive through itself.
    Core* core = core_.get();
    core_->post(0, [core, which, early](double at) { core->finishShowing(which, at, early); });
}

}  // namespace se
