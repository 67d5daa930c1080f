// Taps that a finger makes while an ad loads or shows, in the frame of a wall turn, and as the
// skip control of a sequence comes up never run an effect twice or half: one row per race, each
// tapped through the same path as a finger on the screen (ads and the skip control first).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ads/simulated_ads.h"
#include "engine/render/overlays.h"
#include "engine/window/pointer_input.h"
#include "game/ads/ads_interstitial_m.h"
#include "game/flow/item.h"
#include "game/navigation/move.h"
#include "tests/ads/ads_scene.h"
#include "tests/frontend/recorder.h"

namespace se {
namespace {

// The game manager and its hint panels, the every-third interstitial behind a menu button, the
// rewarded video behind a watch button, the hall's turn buttons, and a timed sequence of two
// steps behind a button (2 s and 5 s after its tap).
const std::string kScene = test::sceneText(std::string(test::kGameManager) + R"(,
    {"name": "InterstiM", "behaviours": [{"type": "AdsInterstitialM"}]},
    {"name": "Nav", "behaviours": [{"type": "move"}]},
    {"name": "Holder", "behaviours": [{"type": "Recorder"}]},
    {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
      {"name": "MenuB", "ui": {"kind": "button", "rect": [100, 400, 300, 150]},
       "onTap": "AdsInterstitialM.ShowInterstitialAd"},
      {"name": "Watch", "ui": {"kind": "button", "rect": [500, 400, 300, 150]},
       "onTap": "Item.UserChoseToWatchAd"},
      {"name": "Right", "ui": {"kind": "button", "rect": [870, 1420, 190, 150]},
       "onTap": "move.PushButtonRight"},
      {"name": "Left", "ui": {"kind": "button", "rect": [20, 1420, 190, 150]},
       "onTap": "move.PushButtonLeft"},
      {"name": "Scene", "ui": {"kind": "button", "rect": [100, 1000, 300, 200]},
       "onTap": "Recorder.PushButtonScene"},
      {"name": "Corner", "ui": {"kind": "button", "rect": [700, 0, 380, 300]},
       "onTap": "Recorder.PushButtonMenu"}]})");

// Every ad takes two seconds to load and the video service has none: a tap within the first two
// seconds arrives while both ads load.
SimulatedAdsSettings slowAds() {
    SimulatedAdsSettings s;
    s.network.loadDelay = 2;
    s.videoAds.fillRate = 0;
    return s;
}

class Finger {
  public:
    Finger() : ads(slowAds()), f(kScene, options(ads)), in(f.rt(), {}, &ads) {
        in.setSurface({Letterbox::kWidth, Letterbox::kHeight});  // a pixel is a reference pixel
        f.frames(1);
    }

    // Plays to `seconds` after the start, frame by frame, the ads on the same clock.
    void playTo(double seconds) {
        while (clock_ + Runtime::kFrame / 2 < seconds) {
            f.frames(1);
            ads.advance(Runtime::kFrame);
            ads.waitUntilDelivered();
            in.watch();
            clock_ += Runtime::kFrame;
        }
    }
    void press(glm::vec2 at) { in.press(at); }
    void release(glm::vec2 at) { in.release(at); }
    void tap(glm::vec2 at) {
        press(at);
        release(at);
    }
    glm::vec2 centreOf(const std::string& name) {
        const auto& ui = f.rt().defOf(f.rt().find(name))->ui;
        return {ui.x + ui.w / 2, ui.y + ui.h / 2};
    }
    int count(const std::string& line) const {
        const auto lines = f.logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int calls(const std::string& op) {
        const auto& c = f.behaviour<test::Recorder>().calls;
        return static_cast<int>(std::count(c.begin(), c.end(), op));
    }

    SimulatedAds ads;  // before the fixture: the scene's behaviours hold its ads
    test::Fixture f;
    PointerInput in;

  private:
    static test::FixtureOptions options(SimulatedAds& ads) {
        test::FixtureOptions o;
        o.services.ads = &ads.network();
        o.services.videoAds = &ads.videoAds();
        o.services.settings = test::kAdSettings;
        o.extraTypes = [](BehaviourTypes& t) { t.add<test::Recorder>(); };
        return o;
    }
    double clock_ = 0;
};

// A finger's move: a tap on a button, or a press or release at a point.
struct Touch {
    double at;  // seconds after the start
    enum class Do { Tap, Press, Release } what;
    const char* on;  // a button's name, or "skip" for the skip control's corner
};

struct FingerRace {
    const char* what;
    std::vector<Touch> touches;
    double end;  // seconds: played to before the checks
    std::function<void(Finger&)> check;
};

glm::vec2 pointOf(Finger& g, const char* on) {
    if (std::string(on) != "skip") return g.centreOf(on);
    const Rect c = skipControl();
    return {c.x + c.w / 2, c.y + c.h / 2};
}

void play(const FingerRace& r) {
    SCOPED_TRACE(r.what);
    Finger g;
    for (const Touch& t : r.touches) {
        g.playTo(t.at);
        const glm::vec2 p = pointOf(g, t.on);
        if (t.what == Touch::Do::Tap) g.tap(p);
        if (t.what == Touch::Do::Press) g.press(p);
        if (t.what == Touch::Do::Release) g.release(p);
    }
    g.playTo(r.end);
    r.check(g);
}

using Do = Touch::Do;

TEST(FingerRaces, TapsWhileAnAdLoadsOrShowsRunItsEffectOnce) {
    const double adLength = SimulatedAdsSettings{}.adLength;
    const FingerRace races[] = {
        {"the menu tapped five times while the interstitial loads",
         {{0.1, Do::Tap, "MenuB"},
          {0.2, Do::Tap, "MenuB"},
          {0.3, Do::Tap, "MenuB"},
          {0.4, Do::Tap, "MenuB"},
          {0.5, Do::Tap, "MenuB"}},
         1.5,
         [](Finger& g) {
             EXPECT_EQ(g.f.behaviour<AdsInterstitialM>().c.get(), 2) << "the third request waits";
             EXPECT_EQ(g.ads.shows(AdKind::Interstitial), 0);
             EXPECT_FALSE(g.ads.fullScreen()) << "no ad came up on its own";
         }},
        {"the menu tapped while it loads, once it has loaded, and twice while it shows",
         {{0.1, Do::Tap, "MenuB"},
          {0.2, Do::Tap, "MenuB"},
          {0.3, Do::Tap, "MenuB"},
          {2.5, Do::Tap, "MenuB"},
          {2.6, Do::Tap, "MenuB"},
          {2.7, Do::Tap, "MenuB"}},
         2.8,
         [](Finger& g) {
             EXPECT_EQ(g.ads.shows(AdKind::Interstitial), 1);
             EXPECT_EQ(g.count("OK"), 1);
             EXPECT_EQ(g.f.behaviour<AdsInterstitialM>().c.get(), 0)
                 << "the ad on screen took the taps, the counter none";
         }},
        {"the watch button tapped twice while the rewarded ad loads",
         {{0.1, Do::Tap, "Watch"}, {0.3, Do::Tap, "Watch"}},
         3,
         [](Finger& g) {
             EXPECT_EQ(g.ads.shows(AdKind::Rewarded), 0) << "no ad came up once it had loaded";
             EXPECT_TRUE(g.f.shown("Hint"));
             EXPECT_EQ(g.f.behaviour<Item>().i.get(), 0) << "with no video, the gate stays shut";
         }},
        {"the watch button tapped twice in one frame once the rewarded ad has loaded",
         {{2.5, Do::Tap, "Watch"}, {2.5, Do::Tap, "Watch"}},
         2.5 + adLength + 0.5,
         [](Finger& g) {
             EXPECT_EQ(g.ads.shows(AdKind::Rewarded), 1);
             EXPECT_EQ(g.count("HandleRewardedAdRewarded event received for 10 coins"), 1);
             EXPECT_EQ(g.f.behaviour<Item>().i.get(), 1);
             EXPECT_TRUE(g.f.shown("Hint"));
         }},
    };
    for (const FingerRace& r : races) play(r);
}

TEST(FingerRaces, TapsInTheFrameOfAWallTurnTurnOnceEach) {
    auto onWall = [](int wallNo) {
        return [wallNo](Finger& g) {
            const WallRow& row = kWalls[static_cast<std::size_t>(wallNo - 1)];
            EXPECT_EQ(g.f.behaviour<move>().wallNo.get(), wallNo);
            const Vec3 at = g.f.cameraPosition();
            EXPECT_NEAR(at.x, row.pose.position.x, 1e-3);
            EXPECT_NEAR(at.z, row.pose.position.z, 1e-3);
            EXPECT_TRUE(sameRotation(g.f.cameraEuler(), row.pose.euler));
            for (const char* name : kWallObjectNames)
                EXPECT_EQ(g.f.shown(name), row.shown.contains(name)) << name;
        };
    };
    const FingerRace races[] = {
        {"right twice in one frame",
         {{0.5, Do::Tap, "Right"}, {0.5, Do::Tap, "Right"}},
         0.6,
         onWall(Wall_BACK)},
        {"right, then left in the same frame",
         {{0.5, Do::Tap, "Right"}, {0.5, Do::Tap, "Left"}},
         0.6,
         onWall(Wall_FRONT)},
        {"left pressed, right tapped, left released: only the right turn",
         {{0.5, Do::Press, "Left"}, {0.5, Do::Tap, "Right"}, {0.5, Do::Release, "Left"}},
         0.6,
         onWall(Wall_RIGHT)},
    };
    for (const FingerRace& r : races) play(r);
}

TEST(FingerRaces, APressAsTheSkipControlComesUpSkipsOnceOrNotAtAll) {
    // Every step of the sequence once, and the clock where watching it to its end leaves it.
    auto wholeOnce = [](int cornerTaps) {
        return [cornerTaps](Finger& g) {
            EXPECT_EQ(g.calls("PushButtonScene"), 1);
            EXPECT_EQ(g.calls("SceneMid"), 1);
            EXPECT_EQ(g.calls("SceneEnd"), 1);
            EXPECT_EQ(g.calls("PushButtonMenu"), cornerTaps) << "the game's target in the corner";
            EXPECT_TRUE(g.f.rt().pendingCalls().empty());
        };
    };
    const FingerRace races[] = {
        {"pressed before the control shows, released once it shows: the game's tap, no skip",
         {{0, Do::Tap, "Scene"}, {0.9, Do::Press, "skip"}, {1.2, Do::Release, "skip"}},
         5.5,
         wholeOnce(1)},
        {"pressed and released as it shows: one skip to the end",
         {{0, Do::Tap, "Scene"}, {1.05, Do::Tap, "skip"}},
         1.1,
         wholeOnce(0)},
        {"skipped, and the corner tapped again in the same frame",
         {{0, Do::Tap, "Scene"}, {1.5, Do::Tap, "skip"}, {1.5, Do::Tap, "skip"}},
         1.6,
         wholeOnce(1)},
        {"the sequence's button tapped again during it, then skipped",
         {{0, Do::Tap, "Scene"}, {0.5, Do::Tap, "Scene"}, {1.5, Do::Tap, "skip"}},
         1.6,
         [](Finger& g) {
             // The button asks for the sequence a second time; both run whole, neither twice.
             EXPECT_EQ(g.calls("PushButtonScene"), 2);
             EXPECT_EQ(g.calls("SceneMid"), 2);
             EXPECT_EQ(g.calls("SceneEnd"), 2);
             EXPECT_TRUE(g.f.rt().pendingCalls().empty());
         }},
    };
    for (const FingerRace& r : races) play(r);
}

}  // namespace
}  // namespace se
