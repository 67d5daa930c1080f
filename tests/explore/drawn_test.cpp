// What the screen draws as tappable must be tappable by a finger: a target under an ad banner,
// or a button drawn in view that runs nothing, is found.

#include <gtest/gtest.h>

#include <functional>

#include "apps/school-escape/explore_drawn.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// The op does nothing; it exists so that the buttons naming it in onTap have something to run,
// unlike Plain.
class Bell final : public Behaviour {
  public:
    static constexpr const char* kType = "Bell";
    Bell() {
        op("Ring", [] {});
    }
    const char* typeName() const override { return kType; }
};

// A button low on the screen, where a bottom banner lies; one high up; a plain button with
// nothing to run; and a panel that can be drawn over the plain one.
const std::string kScene = test::sceneText(R"(
    {"name": "Rings", "behaviours": [{"type": "Bell"}]},
    {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
      {"name": "Low", "ui": {"kind": "button", "rect": [400, 1820, 280, 90]}, "onTap": "Bell.Ring"},
      {"name": "High", "ui": {"kind": "button", "rect": [400, 200, 280, 150]}, "onTap": "Bell.Ring"},
      {"name": "Plain", "ui": {"kind": "button", "rect": [400, 800, 280, 150]}},
      {"name": "Cover", "shown": false, "ui": {"kind": "panel", "rect": [0, 600, 1080, 600],
       "blocks": true, "order": 50}}]})");

// Passes the runtime's frame time on to the simulated ads, so that waiting on the fixture moves
// both clocks. It keeps a reference, so the ads have to outlive it.
struct AdsClock final : RuntimeListener {
    explicit AdsClock(SimulatedAds& a) : ads(a) {}
    void onFrame(double dt) override { ads.advance(dt); }
    SimulatedAds& ads;
};

TEST(DrawnTargets, WhatAFingerCannotTapIsFound) {
    struct Case {
        const char* what;
        // Brings about the situation of the case. Banners and full-screen ads go into the caller's
        // vectors because their unique_ptr owners would otherwise destroy them on return, before
        // the check.
        std::function<void(test::Fixture&, SimulatedAds&, std::vector<std::unique_ptr<BannerView>>&,
                           std::vector<std::unique_ptr<InterstitialAd>>&)>
            set;
        // Compared position by position, so the order counts: Low comes before Plain, as in the
        // scene.
        std::vector<std::string> found;  // "name: start of the reason"
    };
    auto none = [](auto&, auto&, auto&, auto&) {};
    const Case cases[] = {
        {"nothing over the game: only the button with nothing to run",
         none,
         {"Plain: drawn as a button"}},
        {"a bottom banner on show covers the low button",
         [](test::Fixture&, SimulatedAds& ads, auto& banners, auto&) {
             banners.push_back(ads.network().createBanner("unit-bottom", BannerSize::SmartBanner,
                                                          BannerPosition::Bottom));
             banners.back()->load(AdRequest{});
             banners.back()->show();
         },
         {"Low: a tappable target, but the advertisement banner", "Plain: drawn as a button"}},
        {"a bottom banner loaded but hidden covers nothing",
         [](test::Fixture&, SimulatedAds& ads, auto& banners, auto&) {
             // Loaded as in the case above but without show(), so the difference in the result
             // comes from showing alone.
             banners.push_back(ads.network().createBanner("unit-bottom", BannerSize::SmartBanner,
                                                          BannerPosition::Bottom));
             banners.back()->load(AdRequest{});
         },
         {"Plain: drawn as a button"}},
        {"a full-screen ad offers only its close control",
         [](test::Fixture&, SimulatedAds& ads, auto&, auto& fulls) {
             fulls.push_back(ads.network().createInterstitial("unit-interstitial"));
             fulls.back()->load(AdRequest{});
             // Moves the ads' clock directly between load() and show(), since no frame is played
             // inside this function to do it.
             ads.advance(5);
             fulls.back()->show();
         },
         {}},
        {"the plain button faded out is not drawn",
         [](test::Fixture& f, auto&, auto&, auto&) {
             // An alpha of 0 leaves the button shown and still without anything to run, yet it is
             // no longer reported.
             f.obj("Plain").setColor({1, 1, 1, 0});
         },
         {}},
        {"the plain button under a panel is not in sight",
         [](test::Fixture& f, auto&, auto&, auto&) { f.obj("Cover").show(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of these locals matters: they are destroyed in reverse, so the ad objects go
        // before the ads that made them, and the runtime goes before the clock it has as a
        // listener.
        SimulatedAds ads;
        AdsClock clock(ads);
        test::FixtureOptions o;
        o.extraTypes = [](BehaviourTypes& t) { t.add<Bell>(); };
        test::Fixture f{kScene, o};
        f.rt().addListener(&clock);
        std::vector<std::unique_ptr<BannerView>> banners;
        std::vector<std::unique_ptr<InterstitialAd>> fulls;
        c.set(f, ads, banners, fulls);
        // Frames have to pass after the setup so that the clock listener carries the ads forward
        // before the screen is examined.
        f.wait(3);
        std::vector<std::string> found;
        for (const Untappable& u : untappableDrawn(f.rt(), &ads))
            found.push_back(u.def->name + ": " + u.why);
        // An assertion that ends the test, because the loop below uses the indices of one list to
        // read the other.
        ASSERT_EQ(found.size(), c.found.size()) << ::testing::PrintToString(found);
        // Searching backwards from position 0 can match at the start alone, so 0 means that the
        // text begins with the expected words; the rest of the reason is left open.
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].rfind(c.found[i], 0), 0u) << found[i];
    }
}

}  // namespace
}  // namespace se
