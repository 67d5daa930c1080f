// The threaded reward path hammered: several threads fire the rewarded ad's events at once
// while the network's own worker delivers loads and the main thread plays frames. Every event
// must come through exactly once, every line must be logged on the main thread, and the hint
// gate must only ever be 0 or 1. Built in the `tsan` preset too, where any data race on the
// way fails the test.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/ads/rewarded_ads.h"
#include "game/flow/item.h"
#include "tests/ads/ads_scene.h"

namespace se::test {
namespace {

// Records the thread that writes each log line.
struct OffMainLog : RuntimeListener {
    std::atomic<bool> offMain{false};
    std::thread::id main = std::this_thread::get_id();
    void onLog(const LogRecord&) override {
        if (std::this_thread::get_id() != main) offMain = true;
    }
};

TEST(RewardHammer, EventsFromManyThreadsArriveOnceOnTheMainThread) {
    SimulatedAdsSettings settings;
    settings.eventThread = EventThread::Worker;
    settings.network.loadDelay = 0.02;
    OffMainLog offMainLog;  // outlives the scene, which logs as it goes
    AdsScene scene(kGameManager, settings);
    scene.f.rt().addListener(&offMainLog);
    scene.run(0.5);  // the first rewarded ad loads
    Item& item = scene.f.behaviour<Item>();
    ASSERT_TRUE(item.rewardedAds().rewardedAd);

    // The handlers the network would call, taken on the main thread before the threads start;
    // the ad itself is replaced on the main thread at every close.
    RewardedAd& ad = *item.rewardedAds().rewardedAd;
    const auto reward = ad.onUserEarnedReward;
    const auto loaded = ad.onLoaded;
    const auto closed = ad.onClosed;
    constexpr int kThreads = 6, kEvents = 2000, kCloseEvery = 200, kLoadEvery = 50;

    std::atomic<bool> go{false};
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int n = 1; n <= kEvents; ++n) {
                reward(Reward{"coins", 10});
                if (n % kLoadEvery == 0) loaded();
                if (n % kCloseEvery == 0) closed();
            }
            --running;
        });
    }
    go = true;
    int gateOpened = 0;
    while (running > 0) {
        scene.f.frames(1);
        scene.ads.advance(Runtime::kFrame);
        ASSERT_TRUE(item.i.get() == 0 || item.i.get() == 1) << item.i.get();
        // The player reads the hint and the gate closes again, so that each frame can reopen it.
        if (item.i.get() == 1) {
            ++gateOpened;
            item.i = 0;
        }
    }
    for (auto& t : threads) t.join();
    scene.ads.waitUntilDelivered();
    scene.f.frames(2);

    EXPECT_GT(gateOpened, 0);
    EXPECT_EQ(scene.count("HandleRewardedAdRewarded event received for 10 coins"),
              kThreads * kEvents);
    EXPECT_EQ(scene.count("HandleRewardedAdClosed event received"),
              kThreads * (kEvents / kCloseEvery));
    EXPECT_GE(scene.count("HandleRewardedAdLoaded event received"),
              kThreads * (kEvents / kLoadEvery));
    EXPECT_FALSE(offMainLog.offMain);
}

}  // namespace
}  // namespace se::test
