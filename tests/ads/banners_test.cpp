// The three banner placements, and one banner per placement across scene loads.

#include <gtest/gtest.h>

#include "tests/ads/ads_scene.h"

namespace se {
namespace {

using test::AdsScene;

const char* kBanners = R"(
    {"name": "BannerB", "behaviours": [{"type": "VelonBannerB"}]},
    {"name": "BannerU", "behaviours": [{"type": "VelonBannerU"}]},
    {"name": "BigBanner", "shown": false, "behaviours": [{"type": "AdsBigBanner"}]})";

const BannerState* bannerOf(const std::vector<BannerState>& all, const std::string& unit) {
    for (const auto& b : all)
        if (b.adUnitId == unit) return &b;
    return nullptr;
}

TEST(Banners, EachRequestsItsSizeAndPositionWithTheUnitOfItsSetting) {
    struct Case {
        const char* unit;
        BannerSize size;
        BannerPosition position;
        float x, y, w, h;  // reference pixels
    };
    const Case cases[] = {
        {"unit-bottom", BannerSize::SmartBanner, BannerPosition::Bottom, 0, 1770, 1080, 150},
        {"unit-top", BannerSize::SmartBanner, BannerPosition::Top, 0, 0, 1080, 150},
        {"unit-big", BannerSize::MediumRectangle, BannerPosition::Bottom, 90, 1170, 900, 750},
    };
    AdsScene scene(kBanners);
    const auto all = scene.ads.banners();
    ASSERT_EQ(all.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const BannerState* b = bannerOf(all, c.unit);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size, c.size);
        EXPECT_EQ(b->position, c.position);
        EXPECT_EQ(b->x, c.x);
        EXPECT_EQ(b->y, c.y);
        EXPECT_EQ(b->width, c.w);
        EXPECT_EQ(b->height, c.h);
    }
    EXPECT_EQ(scene.ads.loads(AdKind::Banner), 3);  // requested when created, before any frame
}

TEST(Banners, ShowWhenTheirObjectFirstComesToLifeAndLoadAfterTheDelay) {
    AdsScene scene(kBanners);
    scene.run(0.5);
    auto b = *bannerOf(scene.ads.banners(), "unit-bottom");
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(b.loaded);
    EXPECT_FALSE(bannerOf(scene.ads.banners(), "unit-big")->shown);  // its object is hidden
    scene.run(1);
    EXPECT_TRUE(bannerOf(scene.ads.banners(), "unit-bottom")->loaded);
    scene.f.obj("BigBanner").show();
    scene.run(0.1);
    EXPECT_TRUE(bannerOf(scene.ads.banners(), "unit-big")->shown);
    EXPECT_TRUE(scene.takeLog().empty());  // showing at start-up writes nothing
}

TEST(Banners, ShowAndHideSwitchTheBannerAndOnlyTheSmartBannersLogIt) {
    struct Case {
        const char* op;
        const char* unit;
        bool shown;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"BannerB/VelonBannerB.Hide", "unit-bottom", false, {"Hide"}},
        {"BannerB/VelonBannerB.Show", "unit-bottom", true, {"Show"}},
        {"BannerU/VelonBannerU.Hide", "unit-top", false, {"Hide"}},
        {"BigBanner/AdsBigBanner.Show", "unit-big", true, {}},
        {"BigBanner/AdsBigBanner.Hide", "unit-big", false, {}},
    };
    AdsScene scene(kBanners);
    scene.run(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        scene.f.call(c.op);
        EXPECT_EQ(bannerOf(scene.ads.banners(), c.unit)->shown, c.shown);
        EXPECT_EQ(scene.takeLog(), c.log);
    }
}

TEST(Banners, AUnitGivenByTheSceneWinsOverTheSetting) {
    AdsScene scene(
        R"({"name": "BannerB", "behaviours": [{"type": "VelonBannerB", "values": {"Android_Banner": "unit-of-scene"}}]})");
    const auto all = scene.ads.banners();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].adUnitId, "unit-of-scene");
}

TEST(Banners, ABannerThatGetsNoAdIsNotRequestedAgain) {
    SimulatedAdsSettings s;
    s.network.fillRate = 0;
    AdsScene scene(kBanners, s);
    scene.run(10);
    EXPECT_EQ(scene.ads.loads(AdKind::Banner), 3);
    for (const auto& b : scene.ads.banners()) EXPECT_FALSE(b.loaded);
}

// Every return to the title reloads the scene, which creates the banner objects again beside
// the survivors of the earlier loads.
TEST(Banners, OneBannerPerPlacementSurvivesAnyNumberOfReloads) {
    AdsScene scene(kBanners);
    scene.run(1.5);
    for (int reload = 0; reload < 3; ++reload) {
        scene.f.rt().loadScene("School");
        scene.run(0.5);
    }
    EXPECT_EQ(scene.ads.banners().size(), 3u);
    EXPECT_EQ(scene.ads.loads(AdKind::Banner), 3);
    for (const char* name : {"BannerB", "BannerU", "BigBanner"})
        EXPECT_EQ(scene.f.rt().findAll(name).size(), 1u) << name;
    EXPECT_TRUE(bannerOf(scene.ads.banners(), "unit-top")->loaded);
    EXPECT_TRUE(scene.warnings().empty());
}

// The fresh scene binds its buttons and the game manager's fields to the new objects, so those
// must be the ones that keep the banner.
TEST(Banners, AfterAReloadTheFreshBindingsReachTheBanner) {
    AdsScene scene(std::string(test::kGameManager) + "," + kBanners + R"(,
        {"name": "HideB", "ui": {"kind": "button", "rect": [0, 900, 200, 200]},
         "onTap": "VelonBannerB.Hide"})");
    scene.run(1.5);
    scene.f.rt().loadScene("School");
    scene.run(0.5);
    scene.takeLog();
    scene.f.tap("HideB");
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"Hide"});
    EXPECT_FALSE(bannerOf(scene.ads.banners(), "unit-bottom")->shown);
    // The menu's big-banner button shows the object, whose start-up shows the banner.
    scene.f.call("Item.PushButtonBigBanner");
    scene.run(0.1);
    EXPECT_TRUE(bannerOf(scene.ads.banners(), "unit-big")->shown);
    EXPECT_TRUE(scene.warnings().empty());
}

// The big banner covers the lower part of the screen, where the way back and the panels' close
// buttons are; its own close button, shown with it above its top-right corner, gives them back.
class BigBannerClose : public ::testing::Test {
  protected:
    static constexpr const char* kScene = R"(
        {"name": "Menu", "ui": {"kind": "button", "rect": [190, 1060, 700, 150]},
         "onTap": ["Item.PushButtonBigBanner", "AdsBigBanner.Show"]},
        {"name": "WayBack", "ui": {"kind": "button", "rect": [100, 1500, 200, 150]}},
        {"name": "BigBanner", "shown": false, "behaviours": [{"type": "AdsBigBanner"}],
         "children": [{"name": "Close", "ui": {"kind": "button", "rect": [900, 1080, 90, 90]},
                       "onTap": "AdsBigBanner.Close"}]})";

    // Whether a shown banner lies over the middle of the named button, taking the touch there.
    bool underABanner(const std::string& name) {
        const content::UiDef& ui = scene.f.rt().defOf(scene.f.obj(name).id())->ui;
        const float x = ui.x + ui.w / 2, y = ui.y + ui.h / 2;
        for (const BannerState& b : scene.ads.banners())
            if (b.shown && x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height)
                return true;
        return false;
    }
    bool bigShown() { return bannerOf(scene.ads.banners(), "unit-big")->shown; }

    AdsScene scene{std::string(test::kGameManager) + "," + kScene};
};

TEST_F(BigBannerClose, HidesTheBannerAndItselfAndTheSponsorButtonShowsBothAgain) {
    scene.run(1.5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        scene.f.tap("Menu");
        scene.run(0.1);
        EXPECT_TRUE(bigShown());
        EXPECT_TRUE(scene.f.live("Close"));
        EXPECT_FALSE(underABanner("Close"));
        EXPECT_TRUE(underABanner("WayBack"));

        scene.f.tap("Close");
        scene.run(0.1);
        EXPECT_FALSE(bigShown());
        EXPECT_FALSE(scene.f.live("BigBanner"));
        EXPECT_FALSE(scene.f.live("Close"));
        EXPECT_FALSE(underABanner("WayBack"));
    }
    EXPECT_TRUE(scene.warnings().empty());
}

// After a return to the title the banner is still on the screen, so its close must be too.
TEST_F(BigBannerClose, StaysWithTheBannerAcrossAReload) {
    struct Case {
        const char* name;
        bool openedBefore;
    };
    for (const Case c : {Case{"opened", true}, Case{"never opened", false}}) {
        SCOPED_TRACE(c.name);
        AdsScene fresh{std::string(test::kGameManager) + "," + kScene};
        fresh.run(1.5);
        if (c.openedBefore) fresh.f.tap("Menu");
        fresh.run(0.1);
        fresh.f.rt().loadScene("School");
        fresh.run(0.5);
        EXPECT_EQ(bannerOf(fresh.ads.banners(), "unit-big")->shown, c.openedBefore);
        EXPECT_EQ(fresh.f.live("Close"), c.openedBefore);
        if (!c.openedBefore) continue;
        fresh.f.tap("Close");
        fresh.run(0.1);
        EXPECT_FALSE(bannerOf(fresh.ads.banners(), "unit-big")->shown);
    }
}

}  // namespace
}  // namespace se
