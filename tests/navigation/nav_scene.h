#pragma once
// A small scene around `move` for the viewpoint and prop tests: every object the behaviour binds is
// a stand-in, except the few whose hit boxes, clips or taps a test looks at.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "game/navigation/move.h"
#include "tests/support/fixture.h"

namespace se::test {

// The objects with a hit box that a viewpoint or prop switches; the stall door's hit box `TRB`
// stands two units in front of the camera of its door view, so it can be tapped through the ray.
// The drawer clips and the landing's closing clip move the drawer they play on to a mark.
inline std::string navScene() {
    return sceneText(R"(
        {"name": "Nav", "behaviours": [{"type": "move"}]},
        {"name": "Huku", "collider": true}, {"name": "HukuY", "collider": true},
        {"name": "WoodB", "collider": true}, {"name": "SumoB", "collider": true},
        {"name": "Soda", "collider": true}, {"name": "Cola", "collider": true},
        {"name": "Milk", "collider": true}, {"name": "Case", "collider": true},
        {"name": "TRB", "position": [-4.02, 15.28, -15.26], "collider": true,
         "onTap": "move.PushButtonToiletDRRotate"},
        {"name": "TCB", "collider": true}, {"name": "TLB", "collider": true},
        {"name": "EnB", "collider": true}, {"name": "Nou", "collider": true},
        {"name": "DTance"}, {"name": "UTAni"}, {"name": "HandAni"})",
                     R"("clips": {
        "DTanceA": {"tracks": [{"property": "position", "keys": [[0, 1, 0, 0]]}]},
        "DTanceCA": {"tracks": [{"property": "position", "keys": [[0, 2, 0, 0]]}]},
        "UpTanA": {"tracks": [{"property": "position", "keys": [[0, 3, 0, 0]]}]}
      },)");
}
// Where each clip above leaves the object that plays it.
inline constexpr Vec3 kDrawerOpenedMark{1, 0, 0};
inline constexpr Vec3 kDrawerClosedMark{2, 0, 0};
inline constexpr Vec3 kUpperDrawerOpenedMark{3, 0, 0};

inline void expectAt(Vec3 actual, Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

inline void expectPose(SceneObject o, const CameraPose& pose, const char* what = "") {
    expectAt(o.position(), pose.position, what);
    EXPECT_TRUE(sameRotation(o.euler(), pose.euler))
        << what << ": Euler (" << o.euler().x << ", " << o.euler().y << ", " << o.euler().z << ")";
}

class NavTest : public ::testing::Test {
  protected:
    void SetUp() override { f.frames(1); }  // runs the start-up of `move`
    Fixture f{navScene()};
    move& mv() { return f.behaviour<move>(); }
    void call(const std::string& op) { f.call("move." + op); }
};

}  // namespace se::test
