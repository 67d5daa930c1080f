// The game's own house ads, drawn offscreen over an empty dark scene: each banner shows the
// game's picture and its warm call to play inside the banner's own rectangle and nowhere else,
// and a full-screen ad's progress bar fills as the ad runs.

#include <gtest/gtest.h>

#include "engine/render/overlays.h"
#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace house_ads_test {

constexpr int kWidth = 270, kHeight = 480;  // a quarter of the reference screen
constexpr float kScale = 4;

const std::string kEmpty = test::sceneText("");

// Pixels of the region where the lamp-warm colours of the picture and the call stand out: red
// well above blue.
int warmPixels(const Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, img.width); ++x) {
            const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            if (p[0] > p[2] + 80) ++n;
        }
    return n;
}

// How many pixels differ between two pictures outside the rectangle [x0, x0 + w) x [y0, y0 + h).
int changedOutside(const Image& a, const Image& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                    ++n;
                    break;
                }
        }
    return n;
}

TEST(HouseAds, EachBannerDrawsThePictureAndTheCallInsideItsOwnRectangle) {
    struct Case {
        const char* what;
        BannerSize size;
        BannerPosition position;
    };
    const Case cases[] = {
        {"a smart banner at the bottom", BannerSize::SmartBanner, BannerPosition::Bottom},
        {"a smart banner at the top", BannerSize::SmartBanner, BannerPosition::Top},
        {"a medium rectangle at the bottom", BannerSize::MediumRectangle, BannerPosition::Bottom},
    };
    test::Fixture f{kEmpty};
    const Image bare = test::renderFrame(f.rt(), kWidth, kHeight);
    ASSERT_GT(bare.width, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BannerState b;
        b.size = c.size;
        b.position = c.position;
        b.loaded = b.shown = true;
        placeBanner(b);
        Overlays o;
        o.ads.banners = {b};
        const Image shown = test::renderFrame(f.rt(), kWidth, kHeight, o);
        const int x = static_cast<int>(b.x / kScale), y = static_cast<int>(b.y / kScale),
                  w = static_cast<int>(b.width / kScale), h = static_cast<int>(b.height / kScale);
        EXPECT_GT(warmPixels(shown, x, y, w, h), w * h / 40)
            << "no lit window and no call to play in the banner";
        EXPECT_EQ(changedOutside(shown, bare, x - 1, y - 1, w + 2, h + 2), 0)
            << "the banner draws outside its rectangle";
    }
}

TEST(HouseAds, TheFullScreenAdsBarFillsAsItRuns) {
    test::Fixture f{kEmpty};
    // The bar along the bottom of the card, in picture pixels.
    const int barX = 130 / 4, barY = 1640 / 4, barW = 820 / 4, barH = 24 / 4;
    int before = -1;
    for (double left : {10.0, 5.0, 0.0}) {
        SCOPED_TRACE(left);
        Overlays o;
        o.ads.fullScreen = FullScreenState{AdKind::Rewarded, "hint", 10, left};
        const int filled =
            warmPixels(test::renderFrame(f.rt(), kWidth, kHeight, o), barX, barY, barW, barH);
        EXPECT_GT(filled, before) << "the bar does not grow";
        before = filled;
    }
    EXPECT_GT(before, barW * barH * 3 / 4) << "the finished ad's bar is not full";
}

}  // namespace house_ads_test
}  // namespace se
