// The two interstitial placements: when they show, their events and their scene listeners.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/ads_interstial.h"
#include "game/ads/ads_interstitial_m.h"
#include "game/behaviours.h"
#include "tests/ads/ads_scene.h"

namespace se {
namespace {

using test::AdsScene;

// The scene starts c at 5, so a 0 read after start-up must come from a reset and not from this
// value.
const char* kEveryThird = R"(
    {"name": "InterstiM", "behaviours": [{"type": "AdsInterstitialM", "values": {"c": 5}}]})";

// The banner logs "Hide" and "Show" when those operations run, which lets the tests see in the log
// that the opening and closing listeners were called, and in what order.
const char* kOnRequest = R"(
    {"name": "BannerB", "behaviours": [{"type": "VelonBannerB"}]},
    {"name": "InterstiAd", "behaviours": [{"type": "AdsInterstial", "values": {
        "OnOpeningAd": "BannerB/VelonBannerB.Hide", "OnClosedAd": "BannerB/VelonBannerB.Show"}}]})";

// Builds the scene with the counting placement and calls it by operation name, as scene bindings
// do. A derived fixture passes other ad settings through the constructor, because the scene is
// already built when a test body starts.
class EveryThird : public ::testing::Test {
  protected:
    explicit EveryThird(SimulatedAdsSettings s = {}) : scene(kEveryThird, s) {}
    AdsInterstitialM& placement() { return scene.f.behaviour<AdsInterstitialM>(); }
    void request() { scene.f.call("AdsInterstitialM.ShowInterstitialAd"); }
    AdsScene scene;
};

// Traces c through two rounds: 0, 1, 2, then the third call shows the ad and puts it back to 0.
// The second round proves that the cycle repeats.
TEST_F(EveryThird, ShowsOnTheThirdCallLogsOkAndCountsAgainFromZero) {
    scene.run(1.5);  // start-up resets the scene's 5, and the first ad loads
    EXPECT_EQ(placement().c.get(), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        request();
        request();
        EXPECT_FALSE(scene.ads.fullScreen());
        EXPECT_EQ(placement().c.get(), 2);
        // Drops the earlier lines, so the "OK" expected below can only come from the third call.
        scene.takeLog();
        request();
        EXPECT_EQ(placement().c.get(), 0);
        // Must be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(scene.ads.fullScreen());
        EXPECT_EQ(scene.ads.fullScreen()->id, "unit-interstitial");
        EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"OK"});
        // Closing requests the next one, which loads in time for the next round.
        scene.run(scene.ads.settings().adLength + 1.5);
    }
    EXPECT_EQ(scene.ads.shows(AdKind::Interstitial), 2);
    // One request at start-up and one after each of the two closings.
    EXPECT_EQ(scene.ads.loads(AdKind::Interstitial), 3);
}

// The same scene with a load delay of 10 s, long enough for several calls to arrive before there
// is an ad to show.
class EveryThirdSlowLoad : public EveryThird {
  protected:
    EveryThirdSlowLoad() : EveryThird(slow()) {}
    // Static because it runs to make the base's argument, before the base or its scene exists.
    static SimulatedAdsSettings slow() {
        SimulatedAdsSettings s;
        s.network.loadDelay = 10;
        return s;
    }
};

TEST_F(EveryThirdSlowLoad, KeepsTryingAtTwoUntilTheAdHasLoaded) {
    scene.run(0.1);
    // The calls fall within the first 6.1 s, before the 10 s delay is over. The first two raise c
    // to 2; the other four find no ad and leave it there, neither counting on nor resetting.
    for (int call = 0; call < 6; ++call) {
        request();
        scene.run(1);
    }
    EXPECT_EQ(placement().c.get(), 2);
    EXPECT_EQ(scene.ads.shows(AdKind::Interstitial), 0);
    // Brings the clock to about 11.1 s, past the delay, so one more call is enough to show the ad.
    scene.run(5);  // loaded now
    request();
    EXPECT_EQ(placement().c.get(), 0);
    EXPECT_EQ(scene.ads.shows(AdKind::Interstitial), 1);
    // Counted over the whole log, so this also proves that the calls made without an ad wrote no
    // "OK".
    EXPECT_EQ(scene.count("OK"), 1);
}

class OnRequest : public ::testing::Test {
  protected:
    explicit OnRequest(SimulatedAdsSettings s = {}) : scene(kOnRequest, s) {}
    // c is static and outlives each test's scene, so it is set anew for each test. SetUp runs
    // after the constructor has built the scene. The 7 makes a reset to 0 visible, and an
    // untouched counter too.
    void SetUp() override { AdsInterstial::c = 7; }
    void request() { scene.f.call("AdsInterstial.ShowInterstitialAd"); }
    AdsScene scene;
};

TEST_F(OnRequest, ShowsTheLoadedInterstitialWithItsEventsAndListenersThenRequestsTheNext) {
    scene.run(1.5);
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"HandleAdLoaded event received"});
    request();
    // Read before another frame runs, so the reset happens within the call and does not wait for
    // the ad's events.
    EXPECT_EQ(AdsInterstial::getC(), 0);
    ASSERT_TRUE(scene.ads.fullScreen());
    // The kind tells the interstitial from the fallback video, which would also fill the screen
    // and reset the counter.
    EXPECT_EQ(scene.ads.fullScreen()->kind, AdKind::Interstitial);
    scene.run(scene.ads.settings().adLength + 1.5);
    // Each event handler logs its own line before its listener runs. The load line at start-up was
    // taken above, so the last one here belongs to the request made on closing.
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{
                                   "HandleAdOpened event received",
                                   "Hide",  // the banner makes way for the interstitial
                                   "HandleAdClosed event received", "Show",
                                   "HandleAdLoaded event received",  // the next one
                               }));
    EXPECT_EQ(scene.ads.loads(AdKind::Interstitial), 2);
}

TEST_F(OnRequest, FallsBackToTheDefaultVideoWhenNoInterstitialIsLoaded) {
    auto s = scene.ads.settings();
    // Only the ad network stops filling; the video service keeps its own rate and can still supply
    // the fallback. The settings must change before the new request is made.
    s.network.fillRate = 0;
    scene.ads.configure(s);
    scene.f.call("AdsInterstial.RequestInterstitial");  // this request gets no ad
    scene.run(1.5);
    request();
    // The fallback resets the counter as well, from 7 to 0.
    EXPECT_EQ(AdsInterstial::getC(), 0);
    ASSERT_TRUE(scene.ads.fullScreen());
    EXPECT_EQ(scene.ads.fullScreen()->kind, AdKind::Video);
    EXPECT_EQ(scene.ads.fullScreen()->id, "video");
}

// Both sources are empty here: the network that supplies interstitials and the service that
// supplies the fallback video.
class OnRequestNoAds : public OnRequest {
  protected:
    OnRequestNoAds() : OnRequest(none()) {}
    static SimulatedAdsSettings none() {
        SimulatedAdsSettings s;
        s.network.fillRate = 0;
        s.videoAds.fillRate = 0;
        return s;
    }
};

TEST_F(OnRequestNoAds, DoesNothingAndLeavesTheCounterAlone) {
    scene.run(10);
    request();
    // The counter is reset only when something is shown, so the 7 from SetUp remains.
    EXPECT_EQ(AdsInterstial::getC(), 7);
    EXPECT_FALSE(scene.ads.fullScreen());
    // A failed load is not retried and writes nothing.
    EXPECT_EQ(scene.ads.loads(AdKind::Interstitial), 1);
    EXPECT_TRUE(scene.takeLog().empty());
}

TEST_F(OnRequest, ReturningToTheAppShowsALoadedInterstitialWithoutTouchingTheCounter) {
    // No frame has run yet, so the request made at start-up cannot have been answered.
    scene.f.rt().setPaused(false);
    EXPECT_FALSE(scene.ads.fullScreen());  // nothing loaded yet, and no fallback
    scene.run(1.5);
    scene.f.rt().setPaused(true);
    EXPECT_FALSE(scene.ads.fullScreen());  // pausing shows nothing
    scene.f.rt().setPaused(false);
    ASSERT_TRUE(scene.ads.fullScreen());
    EXPECT_EQ(scene.ads.fullScreen()->kind, AdKind::Interstitial);
    // A show through ShowInterstitialAd would have left 0 here.
    EXPECT_EQ(AdsInterstial::getC(), 7);
}

TEST_F(OnRequest, ADestroyedInterstitialIsNeitherShownNorAFault) {
    // Lets the ad load first, so that a loaded interstitial is destroyed and not a pending
    // request.
    scene.run(1.5);
    scene.f.call("AdsInterstial.DestroyInterstitialAd");
    scene.f.rt().setPaused(false);
    EXPECT_FALSE(scene.ads.fullScreen());
}

// What building a scene of a banner and an interstitial whose closing runs `listeners` reports,
// each problem as "file:line: message"; empty when it builds.
std::string listenerErrors(const std::string& listeners) {
    const std::string text = test::sceneText(
        "{\"name\": \"BannerB\", \"behaviours\": [{\"type\": \"VelonBannerB\"}]},\n"
        "{\"name\": \"Plain\"},\n"
        "{\"name\": \"InterstiAd\", \"behaviours\": [\n"
        "  {\"type\": \"AdsInterstial\", \"values\": {\"OnClosedAd\": \"" +
        listeners + "\"}}]}");
    BehaviourTypes types;
    registerGameBehaviours(types);
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("scene.jsonc", {{"scene.jsonc", text}}, diag);
    // A distinct text, so a scene that fails to parse cannot pass for one that builds or for a
    // listener error.
    if (!def) return "the scene does not load: " + diag.text();
    test::addStandIns(*def, types);
    // Declared before the runtime, which uses it through a pointer, so that it is destroyed after
    // it.
    test::MemoryStore store;
    Services services;
    services.store = &store;
    Runtime rt(*def, types, services);
    return rt.start(diag) ? "" : diag.text();
}

TEST(InterstitialListeners, EveryNameIsCheckedAtLoadWithTheBehavioursFileAndLine) {
    struct Case {
        const char* listeners;
        const char* error;  // nullptr: the scene builds
    };
    // The good cases show that spaces around an entry, a trailing comma and an empty list are
    // accepted. In the others, error is a part of the message that must appear.
    const Case cases[] = {
        {"BannerB/VelonBannerB.Show", nullptr},
        {" BannerB/VelonBannerB.Hide ,BannerB/VelonBannerB.Show, ", nullptr},
        {"", nullptr},
        {"Nowhere/VelonBannerB.Show", "object \"Nowhere\" not found"},
        {"Plain/VelonBannerB.Show", "object \"Plain\" carries no VelonBannerB"},
        {"BannerB/Nothing.Show", "object \"BannerB\" carries no Nothing"},
        {"BannerB/VelonBannerB.Fly", "unknown operation \"Fly\" of VelonBannerB"},
        {"VelonBannerB.Show", "not of the form \"Object/Behaviour.Operation\""},
        {"BannerB/VelonBannerB", "not of the form \"Object/Behaviour.Operation\""},
        {"BannerB/.Show", "not of the form \"Object/Behaviour.Operation\""},
        {"BannerB/VelonBannerB.", "not of the form \"Object/Behaviour.Operation\""},
        // One bad entry among good ones is found, and named as written.
        {"BannerB/VelonBannerB.Show, Nowhere/VelonBannerB.Hide",
         "OnClosedAd names \"Nowhere/VelonBannerB.Hide\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listeners);
        const std::string errors = listenerErrors(c.listeners);
        if (!c.error) {
            EXPECT_EQ(errors, "");
            continue;
        }
        // The behaviour stands on the fourth line of the file.
        EXPECT_EQ(
            errors.rfind("scene.jsonc:4: AdsInterstial on \"InterstiAd\": OnClosedAd names", 0), 0u)
            << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        // One line break means one reported problem, so the good entries beside a bad one add no
        // errors.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST(InterstitialListeners, AListenerGoneByTheTimeTheAdClosesIsWarnedAboutAndSkipped) {
    AdsScene scene(kOnRequest);
    scene.run(1.5);
    scene.f.call("AdsInterstial.ShowInterstitialAd");
    // The banner goes while the ad is on screen, after the names were checked at load, so the
    // closing event has to cope with a missing object.
    scene.f.rt().destroyObject(scene.f.obj("BannerB").id());
    scene.run(scene.ads.settings().adLength + 1.5);
    // The handler itself still ran; only its listener was skipped.
    EXPECT_EQ(scene.count("HandleAdClosed event received"), 1);
    EXPECT_EQ(scene.count("Show"), 0);
    const auto warnings = scene.warnings();
    ASSERT_FALSE(warnings.empty());
    // The opening listener names the same banner and may warn too, so the last warning is the one
    // examined.
    EXPECT_NE(warnings.back().find("OnClosedAd names \"BannerB/VelonBannerB.Show\""),
              std::string::npos)
        << warnings.back();
}

// The interstitial behaviours die with the scene; the events of their ads must not reach them.
TEST(InterstitialReload, EventsPendingAtAReloadReachOnlyTheNewPlacement) {
    AdsScene scene(kOnRequest);
    scene.run(1.5);
    scene.f.call("AdsInterstial.ShowInterstitialAd");
    scene.ads.advance(scene.ads.settings().adLength);  // opened and closed, handlers posted
    scene.f.rt().loadScene("School");
    scene.f.rt().setPaused(true);  // completes the load at once, before the next frame
    // Gives handlers still posted from the old scene frames in which they could run, and the new
    // placement time to load its ad.
    scene.run(1.5);
    EXPECT_EQ(scene.count("HandleAdOpened event received"), 0);
    EXPECT_EQ(scene.count("HandleAdClosed event received"), 0);
    EXPECT_EQ(scene.count("HandleAdLoaded event received"), 2);  // one per placement's start-up
}

}  // namespace
}  // namespace se
