// The simulated ad services on their own: timing, fill, release, and the video-ad service.

#include <gtest/gtest.h>

#include "engine/ads/simulated_ads.h"

namespace se {
namespace {

// Checks the simulated network and video-ad service without a game scene. Time stands still until
// a test calls advance, which moves the clock and lets the events that fall due be delivered;
// advance(0) delivers what is already waiting. Network ads report through handlers set on the ad
// object, while the video service reports to registered listeners, which this recorder turns into
// a list of texts so that order and count can be compared together. The last test moves delivery
// to a worker thread, where waitUntilDelivered must follow advance before a result is read.
struct Recorder : VideoAdListener {
    std::vector<std::string> calls;
    void onVideoAdReady(const std::string& p) override { calls.push_back("ready " + p); }
    void onVideoAdError(const std::string& m) override { calls.push_back("error " + m); }
    void onVideoAdStarted(const std::string& p) override { calls.push_back("started " + p); }
    // The result is written as its number: in the cases below 2 is a video watched to the end, 1
    // is one closed early and 0 is one that failed.
    void onVideoAdFinished(const std::string& p, ShowResult r) override {
        calls.push_back("finished " + p + " " + std::to_string(static_cast<int>(r)));
    }
};

TEST(SimulatedAds, AnAdLoadsExactlyAfterTheLoadDelay) {
    SimulatedAds ads;
    auto ad = ads.network().createInterstitial("u");
    int loaded = 0;
    ad->onLoaded = [&] { ++loaded; };
    ad->load({});
    ads.advance(0.99);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(loaded, 0);
    // 0.99 and 0.01 add up to the default delay of 1 s, and an event due at exactly that moment is
    // delivered.
    ads.advance(0.01);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(loaded, 1);
}

TEST(SimulatedAds, ALaterLoadReplacesTheOneInFlight) {
    SimulatedAds ads;
    auto ad = ads.network().createRewardedAd("u");
    int loaded = 0;
    ad->onLoaded = [&] { ++loaded; };
    ad->load({});
    ads.advance(0.5);
    ad->load({});
    // The clock is now at 1.1 s: past the first load's due time of 1.0, short of the second's, 0.5
    // + 1 = 1.5. The next step reaches 1.6 and one load is reported.
    ads.advance(0.6);
    EXPECT_FALSE(ad->isLoaded());  // the first would have loaded by now
    ads.advance(0.5);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(loaded, 1);
}

TEST(SimulatedAds, TheSameSeedFillsTheSameRequests) {
    auto pattern = [](std::uint64_t seed) {
        SimulatedAdsSettings s;
        s.network.fillRate = 0.5;
        s.seed = seed;
        SimulatedAds ads(s);
        std::string out;
        for (int i = 0; i < 40; ++i) {
            auto ad = ads.network().createInterstitial("u");
            ad->load({});
            ads.advance(1);
            out += ad->isLoaded() ? '1' : '0';
        }
        return out;
    };
    const std::string a = pattern(3);
    EXPECT_EQ(a, pattern(3));
    // A rate that filled every request, or none, would also repeat itself, so both results must
    // occur among the 40.
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST(SimulatedAds, AReleasedAdHearsNothingMore) {
    SimulatedAds ads;
    int events = 0;
    {
        auto ad = ads.network().createInterstitial("u");
        ad->onLoaded = [&] { ++events; };
        ad->load({});
    }
    ads.advance(2);
    EXPECT_EQ(events, 0);
}

// The game replaces a closed rewarded ad from its closed handler.
TEST(SimulatedAds, AHandlerMayReleaseItsOwnAd) {
    SimulatedAds ads;
    std::unique_ptr<RewardedAd> ad = ads.network().createRewardedAd("u");
    std::vector<std::string> seen;
    ad->onUserEarnedReward = [&](const Reward& r) { seen.push_back(r.type); };
    ad->onClosed = [&] {
        seen.push_back("closed");
        // The assignment destroys the ad whose closed handler is still running. It stands last in
        // the handler, so no captured variable is used after it.
        ad = ads.network().createRewardedAd("u");
    };
    ad->load({});
    ads.advance(1);
    ad->show();
    ads.advance(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"coins", "closed"}));
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ads.fullScreen());
}

TEST(SimulatedAds, OneFullScreenAdAtATime) {
    SimulatedAds ads;
    auto inter = ads.network().createInterstitial("i");
    auto rewarded = ads.network().createRewardedAd("r");
    std::string failure;
    rewarded->onFailedToShow = [&](const std::string& m) { failure = m; };
    inter->load({});
    rewarded->load({});
    ads.advance(1);
    inter->show();
    rewarded->show();
    ads.advance(0);
    EXPECT_EQ(failure, "another ad is on screen");
    ASSERT_TRUE(ads.fullScreen());
    EXPECT_EQ(ads.fullScreen()->kind, AdKind::Interstitial);
    EXPECT_TRUE(rewarded->isLoaded());  // still there for later
    ads.advance(2);
    EXPECT_NEAR(ads.fullScreen()->timeLeft, 3, 1e-9);
}

TEST(SimulatedVideoAds, InitialisesOnceAndReportsEachPlacementReady) {
    SimulatedAds ads;
    Recorder r;
    ads.videoAds().addListener(&r);
    ads.videoAds().initialize("", false);
    ads.advance(0);
    EXPECT_EQ(r.calls, std::vector<std::string>{"error initialize: the game identifier is empty"});
    r.calls.clear();
    ads.videoAds().initialize("g", false);
    // The repeated call must start nothing: two placements give two loads, not four. The earlier
    // call with the empty identifier did not count as the first, or this pair would have had no
    // effect.
    ads.videoAds().initialize("g", false);
    ads.advance(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
    EXPECT_TRUE(ads.videoAds().isReadyDefault());
    EXPECT_EQ(ads.loads(AdKind::Video), 2);
}

TEST(SimulatedVideoAds, AShownPlacementFinishesAsSetThenLoadsAgain) {
    const std::vector<std::pair<ShowOutcome, std::vector<std::string>>> cases = {
        {ShowOutcome::Watched, {"started video", "finished video 2", "ready video"}},
        {ShowOutcome::ClosedEarly, {"started video", "finished video 1", "ready video"}},
        {ShowOutcome::FailedToShow, {"finished video 0", "ready video"}},
    };
    for (const auto& [outcome, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(outcome));
        SimulatedAdsSettings s;
        s.videoAds.outcome = outcome;
        SimulatedAds ads(s);
        Recorder r;
        ads.videoAds().addListener(&r);
        ads.videoAds().initialize("g", false);
        ads.advance(1);
        r.calls.clear();
        ads.videoAds().showDefault();
        // A placement is spent the moment it is shown, before any time passes, even when the
        // showing is going to fail.
        EXPECT_FALSE(ads.videoAds().isReadyDefault());
        // A single step covers a chain: a watched video ends after adLength, and the reload that
        // follows comes due within the same step.
        ads.advance(s.adLength + s.videoAds.loadDelay);
        EXPECT_EQ(r.calls, expected);
        EXPECT_TRUE(ads.videoAds().isReadyDefault());
        ads.videoAds().removeListener(&r);
    }
}

TEST(SimulatedVideoAds, ShowingAPlacementThatIsNotReadyIsAnError) {
    SimulatedAds ads;
    Recorder r;
    ads.videoAds().addListener(&r);
    ads.videoAds().show("rewardedVideo");
    ads.advance(0);
    EXPECT_EQ(r.calls,
              std::vector<std::string>{"error show: placement \"rewardedVideo\" is not ready"});
    EXPECT_FALSE(ads.fullScreen());
    ads.videoAds().removeListener(&r);
}

TEST(SimulatedAds, SwitchingToTheWorkerAndBackKeepsWhatWasPending) {
    SimulatedAds ads;
    auto ad = ads.network().createInterstitial("u");
    // Atomic because the handler runs on the worker for the first load and on this thread for the
    // second.
    std::atomic<int> loaded{0};
    ad->onLoaded = [&] { ++loaded; };
    ad->load({});
    auto s = ads.settings();
    s.eventThread = EventThread::Worker;
    ads.configure(s);
    ads.advance(1);
    ads.waitUntilDelivered();
    EXPECT_EQ(loaded.load(), 1);
    ad->load({});
    s.eventThread = EventThread::Main;
    ads.configure(s);
    // No wait is needed after this: with events back on the main thread, advance itself runs the
    // handler before it returns.
    ads.advance(1);
    EXPECT_EQ(loaded.load(), 2);
}

}  // namespace
}  // namespace se
