// The hit test a finger and a script share: UI first, then the nearest live enabled collider.

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

namespace se {
namespace {

// The camera sits at the origin looking down +z; boxes stand in front of it.
const std::string kHitTestScene = test::sceneText(R"(
  {"name": "Near", "position": [0, 0, 5], "collider": {"size": [1, 1, 1]}},
  {"name": "Far", "position": [0, 0, 10], "collider": {"size": [4, 4, 1]}},
  {"name": "Behind", "position": [0, 0, -5], "collider": {"size": [1, 1, 1]}},
  {"name": "Panel", "shown": false, "ui": {"kind": "panel", "rect": [0, 0, 1080, 1920]}},
  {"name": "Button", "ui": {"kind": "button", "rect": [0, 0, 200, 200]}}
)");

// The point (540, 960) is the middle of the 1080 by 1920 screen, so its ray runs straight along +z
// through Near at z = 5 and Far at z = 10. The button's rect ends at 200 both ways and plays no
// part.
TEST(HitTest, NearestColliderUnderTheFingerWins) {
    test::Fixture f{kHitTestScene};
    EXPECT_EQ(f.rt().nameOf(f.rt().hitTest(540, 960)), "Near");
    f.obj("Near").disableCollider();
    EXPECT_EQ(f.rt().nameOf(f.rt().hitTest(540, 960)), "Far");
    // Hiding the object takes it out of the test although its collider is still enabled.
    f.obj("Far").hide();
    EXPECT_FALSE(f.rt().hitTest(540, 960).valid()) << "nothing behind the camera can be hit";
}

TEST(HitTest, ScreenElementsComeFirstAndAnOverlaySwallowsEverything) {
    test::Fixture f{kHitTestScene};
    EXPECT_EQ(f.rt().nameOf(f.rt().hitTest(100, 100)), "Button");
    // The scene text starts the panel hidden. Once shown, its full-screen rect takes the hit even
    // though it has no tap action.
    f.obj("Panel").show();
    EXPECT_EQ(f.rt().nameOf(f.rt().hitTest(540, 960)), "Panel");
    std::string why;
    EXPECT_FALSE(f.rt().tapPointOf(f.obj("Near").id(), &why));
    EXPECT_EQ(why, "\"Near\" is covered by \"Panel\"");
}

TEST(HitTest, TapPointsSayWhyATargetCannotBeTapped) {
    test::Fixture f{kHitTestScene};
    std::string why;
    EXPECT_FALSE(f.rt().tapPointOf(f.obj("Behind").id(), &why));
    EXPECT_EQ(why, "\"Behind\" is behind the camera");
    f.obj("Near").disableCollider();
    EXPECT_FALSE(f.rt().tapPointOf(f.obj("Near").id(), &why));
    EXPECT_EQ(why, "the hit box of \"Near\" is disabled");
    f.obj("Button").hide();
    EXPECT_FALSE(f.rt().tapPointOf(f.obj("Button").id(), &why));
    EXPECT_EQ(why, "\"Button\" is hidden");
    // Far stands behind Near on the same line, so this works because Near's collider was disabled
    // above. Both boxes are centred on the view axis, hence the middle of the screen.
    auto p = f.rt().tapPointOf(f.obj("Far").id(), &why);
    ASSERT_TRUE(p) << why;
    EXPECT_NEAR(p->x, 540, 1e-3);
    EXPECT_NEAR(p->y, 960, 1e-3);
}

}  // namespace
}  // namespace se
