// Turning through the four walls of the hall.

#include <gtest/gtest.h>

#include "game/navigation/move.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Turns the hall with the Right and Left buttons and compares wall number, camera and visible
// objects with kWalls after each tap. Taps go through the onTap entries of this scene, so the
// wiring from button to move is tested as well. Each test gets a new fixture and therefore starts
// at the front wall.
const char* kHall = R"({
  "scene": "School",
  "objects": [
    {"name": "cam", "camera": {"fov": 60}},
    {"name": "GameManager"},
    {"name": "Nav", "behaviours": [{"type": "move"}]},
    {"name": "Right", "ui": {"kind": "button", "rect": [900, 900, 160, 160]}, "onTap": "move.PushButtonRight"},
    {"name": "Left", "ui": {"kind": "button", "rect": [20, 900, 160, 160]}, "onTap": "move.PushButtonLeft"}
  ]
})";

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

class Walls : public ::testing::Test {
  protected:
    test::Fixture f{kHall};
    move& mv() { return f.behaviour<move>(); }
    // Takes a wall number from 1 to 4; wall 3 reads kWalls[2]. Each wall object is compared with
    // the row both ways, so one left over from the previous wall fails just like a missing one.
    void expectWall(int wallNo) {
        const WallRow& row = kWalls[static_cast<std::size_t>(wallNo - 1)];
        EXPECT_EQ(mv().wallNo.get(), wallNo);
        expectNear(f.cameraPosition(), row.pose.position);
        EXPECT_TRUE(sameRotation(f.cameraEuler(), row.pose.euler)) << "wall " << wallNo;
        for (const char* name : kWallObjectNames)
            EXPECT_EQ(f.shown(name), row.shown.contains(name)) << name << " on wall " << wallNo;
    }
};

TEST_F(Walls, StartsFacingTheFrontWallWithoutApplyingIt) {
    // Start-up needs a frame to run before its effects, or their absence, can be judged.
    f.frames(1);
    EXPECT_EQ(mv().wallNo.get(), Wall_FRONT);
    // DisplayWall does not run at start-up: the authored visibility stands.
    EXPECT_TRUE(f.shown("RightBox"));
    EXPECT_TRUE(f.takeSounds().empty());
}

TEST_F(Walls, RightTurnsGoFrontRightBackLeftFront) {
    // The start is wall 1, so the fourth tap wraps from 4 to 1 and the fifth shows that turning
    // goes on normally afterwards.
    for (int expected : {2, 3, 4, 1, 2}) {
        f.tap("Right");
        expectWall(expected);
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"move.se"});
    }
}

TEST_F(Walls, LeftTurnsGoTheOtherWayAndWrap) {
    // The first tap already wraps, from 1 down to 4.
    for (int expected : {4, 3, 2, 1, 4}) {
        f.tap("Left");
        expectWall(expected);
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"move.se"});
    }
}

TEST_F(Walls, OnlyTheBackWallLightsTheHallAndFrontShowsOnlyItsBox) {
    EXPECT_TRUE(kWalls[2].shown.contains("GenLight"));
    EXPECT_EQ(kWalls[0].shown.size(), 1u);
    for (int w : {0, 1, 3})
        EXPECT_FALSE(kWalls[static_cast<std::size_t>(w)].shown.contains("BackO"));
}

TEST_F(Walls, AnUnknownWallNumberChangesNothing) {
    f.tap("Right");
    const Vec3 before = f.cameraPosition();
    mv().wallNo = 7;                // only a broken invariant could do this
    f.call("move.PushButtonLeft");  // 6: still no wall
    expectNear(f.cameraPosition(), before);
}

}  // namespace
}  // namespace se
