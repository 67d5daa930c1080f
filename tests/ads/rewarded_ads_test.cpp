// The rewarded video that unlocks the hint, on the simulated ad services.

#include <gtest/gtest.h>

#include "game/ads/rewarded_ads.h"
#include "game/flow/item.h"
#include "tests/ads/ads_scene.h"

namespace se {
namespace {

using test::AdsScene;

// Plays the hint offer of the game manager's Item from acceptance to outcome, over three routes: a
// loaded rewarded ad, the video-ad service when the network fills nothing, and neither. The
// fixtures differ in the settings they hand to the scene, and SetUp lets the first loads arrive
// before a test begins. Outcomes are read from the gate `i`, the panels Hint and HintA, and the
// log. Ad time and game frames can be moved separately, with scene.ads.advance and scene.f.frames,
// which is how the tests tell a reward that has been earned from a gate that has opened.
SimulatedAdsSettings noAdsAnywhere() {
    SimulatedAdsSettings s;
    s.network.fillRate = 0;
    s.videoAds.fillRate = 0;
    return s;
}

class RewardedGate : public ::testing::Test {
  protected:
    // The settings go in with the scene because the loads made at start-up already depend on them;
    // a fill rate changed after SetUp would come too late for the first ads.
    explicit RewardedGate(SimulatedAdsSettings s = {}) : scene(test::kGameManager, s) {}
    void SetUp() override {
        // Start-up, then long enough for every first ad to load.
        scene.run(0.5 + scene.ads.settings().network.loadDelay);
    }
    Item& item() { return scene.f.behaviour<Item>(); }
    void accept() { scene.f.call("Item.UserChoseToWatchAd"); }
    // The gate is a parameter because the panel and the gate can disagree: with no ad from either
    // service the hint appears while `i` stays 0.
    void expectHintShown(int gate) {
        EXPECT_EQ(item().i.get(), gate);
        EXPECT_TRUE(scene.f.shown("Hint"));
        EXPECT_FALSE(scene.f.shown("HintA"));
    }
    void expectOfferStillUp() {
        EXPECT_EQ(item().i.get(), 0);
        EXPECT_FALSE(scene.f.shown("Hint"));
        EXPECT_TRUE(scene.f.shown("HintA"));
    }
    AdsScene scene;
};

TEST_F(RewardedGate, StartUpRegistersInitialisesAndLoadsTheRewardedAdOfTheSetting) {
    EXPECT_EQ(scene.ads.loads(AdKind::Rewarded), 1);
    EXPECT_TRUE(scene.ads.videoAds().isReady("rewardedVideo"));  // initialised with the game id
    EXPECT_EQ(item().rewardedAds().gameId.get(), "game-1");
    EXPECT_EQ(scene.count("HandleRewardedAdLoaded event received"), 1);
    accept();
    ASSERT_TRUE(scene.ads.fullScreen());
    EXPECT_EQ(scene.ads.fullScreen()->kind, AdKind::Rewarded);
    EXPECT_EQ(scene.ads.fullScreen()->id, "unit-rewarded");
}

TEST_F(RewardedGate, AWatchedAdOpensTheGateOnTheFrameAfterTheRewardAndReloads) {
    scene.takeLog();
    accept();
    expectOfferStillUp();  // showing the ad opens nothing by itself
    // Moves the ad services without a frame: the reward and the close have been delivered, but
    // Item has not yet had a frame in which to act on them.
    scene.ads.advance(scene.ads.settings().adLength);
    expectOfferStillUp();  // the reward only raised the flag
    scene.f.frames(1);
    expectHintShown(1);
    // The order matters as well as the lines: the reward comes before the close. No loaded line
    // appears yet, because the replacement asked for at the close still needs its load delay.
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{
                                   "HandleRewardedAdOpening event received",
                                   "HandleRewardedAdRewarded event received for 10 coins",
                                   "HandleRewardedAdClosed event received",
                               }));
    EXPECT_EQ(scene.ads.loads(AdKind::Rewarded), 2);  // the closed ad was replaced at once
    scene.run(1.5);
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"HandleRewardedAdLoaded event received"});
}

TEST_F(RewardedGate, SeveralRewardsBeforeOneFrameOpenTheGateOnce) {
    auto s = scene.ads.settings();
    s.rewardEvents = 3;
    scene.ads.configure(s);
    accept();
    scene.ads.advance(s.adLength);
    scene.f.frames(1);
    expectHintShown(1);
    EXPECT_EQ(scene.count("HandleRewardedAdRewarded event received for 10 coins"), 3);
    // Closing the panel again: no second result is pending.
    item().i = 0;
    scene.f.obj("Hint").hide();
    // Two frames give a leftover result the chance to show itself: if rewards were counted instead
    // of flagged, two of the three would still be waiting and the gate would reopen.
    scene.f.frames(2);
    EXPECT_EQ(item().i.get(), 0);
    EXPECT_FALSE(scene.f.shown("Hint"));
}

TEST_F(RewardedGate, AnAdClosedBeforeItsEndEarnsNothingAndIsReplaced) {
    auto s = scene.ads.settings();
    s.network.outcome = ShowOutcome::ClosedEarly;
    scene.ads.configure(s);
    accept();
    scene.run(s.adLength + 1);
    expectOfferStillUp();
    EXPECT_EQ(scene.count("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(scene.count("HandleRewardedAdRewarded event received for 10 coins"), 0);
    EXPECT_EQ(scene.ads.loads(AdKind::Rewarded), 2);
}

TEST_F(RewardedGate, ThePlayersCloseControlBeforeTheEndEarnsNothing) {
    accept();
    scene.run(1);
    ASSERT_TRUE(scene.ads.fullScreen());
    EXPECT_NEAR(scene.ads.fullScreen()->timeLeft, scene.ads.settings().adLength - 1, 0.05);
    scene.ads.closeFullScreen();
    scene.run(0.1);
    EXPECT_FALSE(scene.ads.fullScreen());
    expectOfferStillUp();
    EXPECT_EQ(scene.count("HandleRewardedAdClosed event received"), 1);
}

// Only the first ad hears its failures: its replacements subscribe fewer events.
TEST_F(RewardedGate, AFailedShowIsLoggedByTheFirstAdOnly) {
    const std::string line =
        "HandleRewardedAdFailedToShow event received with message: "
        "the simulated network failed to show the ad";
    auto s = scene.ads.settings();
    s.network.outcome = ShowOutcome::FailedToShow;
    scene.ads.configure(s);
    accept();
    scene.run(0.1);
    EXPECT_EQ(scene.count(line), 1);
    expectOfferStillUp();

    // Watch it once to have it replaced, then fail the replacement.
    s.network.outcome = ShowOutcome::Watched;
    scene.ads.configure(s);
    // The failed show used up nothing: the same ad is shown here, so the load count reaches 2 only
    // once this showing closes.
    accept();
    scene.run(s.adLength + s.network.loadDelay + 0.5);
    ASSERT_EQ(scene.ads.loads(AdKind::Rewarded), 2);
    // Without a loaded replacement the next acceptance would not reach the failing show, and the
    // empty log would prove nothing.
    ASSERT_TRUE(item().rewardedAds().rewardedAd->isLoaded());
    item().i = 0;
    scene.f.obj("Hint").hide();
    scene.f.obj("HintA").show();
    s.network.outcome = ShowOutcome::FailedToShow;
    scene.ads.configure(s);
    scene.takeLog();
    accept();
    scene.run(0.5);
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{});
    // This also rules out the video-ad fallback, which would have opened the gate during the call.
    expectOfferStillUp();
}

TEST_F(RewardedGate, ShowRewardedVideoShowsThePlacementAndLeavesTheGateAlone) {
    scene.f.call("Item.ShowRewardedVideo");
    ASSERT_TRUE(scene.ads.fullScreen());
    EXPECT_EQ(scene.ads.fullScreen()->kind, AdKind::Video);
    EXPECT_EQ(scene.ads.fullScreen()->id, "rewardedVideo");
    scene.run(scene.ads.settings().adLength + 0.1);
    expectOfferStillUp();
}

TEST(RewardedAmountText, IsTheShortestTextThatReadsBackAsTheAmount) {
    // 1234567 would come out as 1.23457e+06 from a stream at its default precision, and 10.0 must
    // not keep a fraction.
    const std::vector<std::pair<double, std::string>> cases = {
        {10.0, "10"}, {0.5, "0.5"}, {0.1, "0.1"}, {1234567.0, "1234567"}, {-2.25, "-2.25"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(defaultText(amount), text) << amount;
}

TEST(RewardedAmountText, AppearsInTheRewardLineWithTheType) {
    SimulatedAdsSettings s;
    s.reward = {"hint", 0.5};
    AdsScene scene(test::kGameManager, s);
    scene.run(1.5);
    scene.f.call("Item.UserChoseToWatchAd");
    scene.run(s.adLength + 0.1);
    EXPECT_EQ(scene.count("HandleRewardedAdRewarded event received for 0.5 hint"), 1);
}

class RewardedFallback : public RewardedGate {
  protected:
    // noRewardedAd is static because it runs before the base class has been constructed.
    RewardedFallback() : RewardedGate(noRewardedAd()) {}
    static SimulatedAdsSettings noRewardedAd() {
        SimulatedAdsSettings s;
        s.network.fillRate = 0;
        return s;
    }
};

// The video-ad service opens the gate the moment it is asked to show, however the video ends;
// only a failure leaves a warning.
TEST_F(RewardedFallback, OpensTheGateAtOnceWhateverTheVideoDoes) {
    const std::vector<std::pair<ShowOutcome, int>> cases = {
        {ShowOutcome::Watched, 0}, {ShowOutcome::ClosedEarly, 0}, {ShowOutcome::FailedToShow, 1}};
    for (const auto& [outcome, warnings] : cases) {
        SCOPED_TRACE(static_cast<int>(outcome));
        auto s = scene.ads.settings();
        s.videoAds.outcome = outcome;
        scene.ads.configure(s);
        ASSERT_TRUE(scene.ads.videoAds().isReady("rewardedVideo"));
        // Warnings pile up over the cases, so each case measures only what it added.
        const auto before = scene.warnings().size();
        item().i = 0;
        scene.f.obj("Hint").hide();
        scene.f.obj("HintA").show();
        accept();
        expectHintShown(1);  // in the same call, before any frame
        // Long enough for the video to end and the placement to load again, which the next case
        // asserts before it accepts the offer.
        scene.run(s.adLength + s.videoAds.loadDelay + 0.5);
        expectHintShown(1);
        const auto all = scene.warnings();
        EXPECT_EQ(all.size() - before, static_cast<std::size_t>(warnings));
        if (warnings) {
            EXPECT_EQ(all.back(), "The ad did not finish due to an error.");
        }
    }
    // Confirms the route: no rewarded ad was shown, so each opening came from the video-ad
    // service.
    EXPECT_EQ(scene.ads.shows(AdKind::Rewarded), 0);
}

class RewardedNoAds : public RewardedGate {
  protected:
    RewardedNoAds() : RewardedGate(noAdsAnywhere()) {}
};

TEST_F(RewardedNoAds, TheHintShowsButTheGateStaysShut) {
    accept();
    expectHintShown(0);
    EXPECT_FALSE(scene.ads.fullScreen());
    scene.run(10);
    EXPECT_EQ(item().i.get(), 0);
}

TEST_F(RewardedNoAds, ShowRewardedVideoOnlyWritesItsLine) {
    scene.f.call("Item.ShowRewardedVideo");
    EXPECT_EQ(scene.count("Rewarded video is not ready at the moment! Please try again later!"), 1);
    expectOfferStillUp();
    EXPECT_EQ(scene.ads.shows(AdKind::Video), 0);
}

// A reload destroys the game manager: it must stop listening, or the next video failure would
// reach a listener that is gone.
TEST(RewardedListener, TheOldGameManagerStopsListeningWhenTheSceneReloads) {
    SimulatedAdsSettings s;
    s.network.fillRate = 0;
    s.videoAds.outcome = ShowOutcome::FailedToShow;
    AdsScene scene(test::kGameManager, s);
    scene.run(1.5);
    scene.f.rt().loadScene("School");
    scene.run(1.5);
    scene.f.call("Item.UserChoseToWatchAd");
    scene.run(0.5);
    // One failure must give exactly one line; if the old manager were still subscribed, the same
    // failure would reach two listeners.
    EXPECT_EQ(scene.warnings(), std::vector<std::string>{"The ad did not finish due to an error."});
}

}  // namespace
}  // namespace se
