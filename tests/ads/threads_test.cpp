// Ad events delivered on the network's own thread. Built and run under ThreadSanitizer too
// (preset `tsan`): a handler that touched the scene off the main thread would show up there.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/flow/item.h"
#include "tests/ads/ads_scene.h"

namespace se {
namespace {

using test::AdsScene;

SimulatedAdsSettings onWorker() {
    SimulatedAdsSettings s;
    s.eventThread = EventThread::Worker;
    return s;
}

// Records the thread that writes each log line.
struct LogThreads : RuntimeListener {
    std::vector<std::thread::id> ids;
    void onLog(const LogRecord&) override { ids.push_back(std::this_thread::get_id()); }
    bool allOn(std::thread::id main) const {
        for (auto id : ids)
            if (id != main) return false;
        return true;
    }
};

TEST(WorkerThread, DeliversEventsOnItsOwnThread) {
    SimulatedAds ads(onWorker());
    auto ad = ads.network().createInterstitial("u");
    std::atomic<std::thread::id> deliveredOn{};
    ad->onLoaded = [&] { deliveredOn = std::this_thread::get_id(); };
    ad->load({});
    ads.advance(1);
    ads.waitUntilDelivered();
    EXPECT_NE(deliveredOn.load(), std::thread::id{});
    EXPECT_NE(deliveredOn.load(), std::this_thread::get_id());
}

// The game releases an ad whose handler may be running on the worker: the release waits, so
// the handler never runs on a behaviour that is gone.
TEST(WorkerThread, ReleasingAnAdWaitsForItsRunningHandler) {
    SimulatedAds ads(onWorker());
    auto ad = ads.network().createInterstitial("u");
    std::atomic<bool> entered{false}, finished{false};
    ad->onLoaded = [&] {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    };
    ad->load({});
    ads.advance(1);
    while (!entered) std::this_thread::yield();
    ad.reset();
    EXPECT_TRUE(finished);
    ads.waitUntilDelivered();
}

TEST(WorkerThread, RewardsOpenTheGateOnceOnTheNextFrameAndLogOnTheMainThread) {
    SimulatedAdsSettings s = onWorker();
    s.rewardEvents = 3;
    LogThreads threads;  // outlives the scene, which may log as it goes
    AdsScene scene(test::kGameManager, s);
    scene.f.rt().addListener(&threads);
    scene.run(1.5);
    Item& item = scene.f.behaviour<Item>();
    scene.f.call("Item.UserChoseToWatchAd");
    scene.ads.advance(s.adLength);
    scene.ads.waitUntilDelivered();
    EXPECT_EQ(item.i.get(), 0);
    scene.f.frames(1);
    EXPECT_EQ(item.i.get(), 1);
    EXPECT_TRUE(scene.f.shown("Hint"));
    EXPECT_FALSE(scene.f.shown("HintA"));
    item.i = 0;
    scene.f.frames(2);
    EXPECT_EQ(item.i.get(), 0);  // three rewards, one result
    EXPECT_EQ(scene.count("HandleRewardedAdRewarded event received for 10 coins"), 3);
    EXPECT_EQ(scene.count("HandleRewardedAdClosed event received"), 1);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
}

TEST(WorkerThread, InterstitialHandlersRunOnTheMainThread) {
    LogThreads threads;
    AdsScene scene(R"(
        {"name": "BannerB", "behaviours": [{"type": "VelonBannerB"}]},
        {"name": "InterstiAd", "behaviours": [{"type": "AdsInterstial", "values": {
            "OnOpeningAd": "BannerB/VelonBannerB.Hide", "OnClosedAd": "BannerB/VelonBannerB.Show"}}]})",
                   onWorker());
    scene.f.rt().addListener(&threads);
    scene.run(1.5);
    scene.f.call("AdsInterstial.ShowInterstitialAd");
    scene.run(scene.ads.settings().adLength + 1.5);
    EXPECT_EQ(scene.count("HandleAdOpened event received"), 1);
    EXPECT_EQ(scene.count("Show"), 1);
    EXPECT_EQ(scene.count("HandleAdLoaded event received"), 2);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
}

// The worker runs free beside the frames while the player keeps asking for ads and the scene
// reloads under them: nothing may crash, race or reach a destroyed behaviour.
TEST(WorkerThread, FreeRunningEventsAcrossReloads) {
    SimulatedAdsSettings s = onWorker();
    s.network.loadDelay = 0.05;
    s.videoAds.loadDelay = 0.05;
    s.adLength = 0.1;
    s.closeEarlyAfter = 0.03;
    s.network.fillRate = 0.7;
    s.rewardEvents = 2;
    LogThreads threads;
    AdsScene scene(std::string(test::kGameManager) + R"(,
        {"name": "BannerB", "behaviours": [{"type": "VelonBannerB"}]},
        {"name": "InterstiAd", "behaviours": [{"type": "AdsInterstial"}]},
        {"name": "InterstiM", "behaviours": [{"type": "AdsInterstitialM"}]})",
                   s);
    scene.f.rt().addListener(&threads);
    for (int frame = 0; frame < 900; ++frame) {
        scene.f.frames(1);
        scene.ads.advance(Runtime::kFrame);  // no waiting: the worker delivers when it can
        // Now and then the frames wait for it, so that ads load and show even when the machine
        // is too busy to give the worker a turn between frames.
        if (frame % 60 == 59) scene.ads.waitUntilDelivered();
        if (frame % 7 == 0) scene.f.call("Item.UserChoseToWatchAd");
        if (frame % 11 == 0) scene.f.call("AdsInterstial.ShowInterstitialAd");
        if (frame % 5 == 0) scene.f.call("AdsInterstitialM.ShowInterstitialAd");
        if (frame % 13 == 0) scene.ads.closeFullScreen();
        if (frame % 150 == 149) {
            auto now = scene.ads.settings();
            now.network.outcome = static_cast<ShowOutcome>((frame / 150) % 3);
            scene.ads.configure(now);
            scene.f.rt().loadScene("School");
        }
    }
    scene.ads.waitUntilDelivered();
    scene.f.frames(2);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
    EXPECT_EQ(scene.ads.banners().size(), 1u);
    EXPECT_GT(scene.ads.shows(AdKind::Interstitial) + scene.ads.shows(AdKind::Rewarded), 0);
}

}  // namespace
}  // namespace se
