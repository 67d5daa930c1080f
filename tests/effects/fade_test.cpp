// The fade: a full-screen image growing more opaque frame by frame while it is shown.

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

namespace se {
namespace {

std::string fadeScene(const std::string& extra) {
    return test::sceneText(
        R"({"name": "Curtain", )" + extra +
        R"("ui": {"kind": "image", "rect": [0, 0, 1080, 1920], "color": [0.2, 0.4, 0.6, 1]},
                               "behaviours": [{"type": "Fade"}]})");
}

TEST(Fade, StartsFullyTransparentAndReachesFullOpacityOnThe35thFrame) {
    test::Fixture f{fadeScene("")};
    f.frames(1);
    const Color first = f.obj("Curtain").color();
    EXPECT_EQ(first, (Color{0.2f, 0.4f, 0.6f, 0})) << "its own colour, read once, at opacity 0";
    f.frames(33);
    // 33 steps of 0.03 make 0.99, just short of opaque; the 34th makes 1.02.
    EXPECT_LT(f.obj("Curtain").color().a, 1.0f) << "frame 34";
    f.frames(1);
    EXPECT_NEAR(f.obj("Curtain").color().a, 1.02f, 1e-4) << "frame 35";
    f.frames(10);
    EXPECT_NEAR(f.obj("Curtain").color().a, 1.32f, 1e-4) << "no clamp: it keeps growing";
}

TEST(Fade, HiddenItPausesAndShownAgainItComesBackAtTheOpacityItHadReached) {
    test::Fixture f{fadeScene("")};
    f.frames(11);  // drawn at 0 ... 0.30, now at 0.33
    f.obj("Curtain").hide();
    f.frames(20);
    f.obj("Curtain").show();
    f.frames(1);
    // 11 steps of 0.03; had the 20 hidden frames counted, it would be 0.93.
    EXPECT_NEAR(f.obj("Curtain").color().a, 0.33f, 1e-4);
}

TEST(Fade, AnImageShownForTheFirstTimeLaterStartsTransparentAtTheSceneSpeed) {
    test::Fixture f{test::sceneText(R"({"name": "Curtain", "shown": false,
        "ui": {"kind": "image", "rect": [0, 0, 1080, 1920], "color": [1, 0, 0, 1]},
        "behaviours": [{"type": "Fade", "values": {"speed": 0.5}}]})")};
    f.frames(30);
    f.obj("Curtain").show();
    f.frames(1);
    // The 30 frames spent hidden add nothing, so the first visible one is still at 0.
    EXPECT_EQ(f.obj("Curtain").color(), (Color{1, 0, 0, 0}));
    f.frames(1);
    // The speed is added per frame, not per second: one step gives 0.5.
    EXPECT_NEAR(f.obj("Curtain").color().a, 0.5f, 1e-6);
}

TEST(Fade, AColourGivenToTheImageLaterIsOverwrittenOnTheNextFrame) {
    test::Fixture f{fadeScene("")};
    f.frames(2);
    f.obj("Curtain").setColor({1, 1, 1, 1});
    f.frames(1);
    // Third frame, two steps of 0.03; the white is lost because the fade keeps the colour it read
    // at its start.
    EXPECT_EQ(f.obj("Curtain").color(), (Color{0.2f, 0.4f, 0.6f, 0.06f}));
}

}  // namespace
}  // namespace se
