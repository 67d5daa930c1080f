// The camera shake: random offsets on x and y for a while, then back to the rest position.

#include <gtest/gtest.h>

#include "game/effects/camera_shake.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Shakes a single object resting at (1, 2, 3) and reads its local position frame by frame. Each
// test lets one frame pass before it calls Shake. Expected offsets come from a second copy of the
// scene that never shakes, whose random numbers are drawn by the test itself.
const std::string kShakeScene = test::sceneText(
    R"({"name": "Rig", "position": [1, 2, 3], "behaviours": [{"type": "CameraShake"}]})");

Vec3 rig(test::Fixture& f) {
    return f.obj("Rig").localPosition();
}

TEST(CameraShake, OffsetsEachFrameByTwoDrawsOfTheRandomSourceAndNeverInDepth) {
    test::Fixture f{kShakeScene};
    test::Fixture twin{kShakeScene};  // the same seed: the same random numbers in the same order
    f.frames(1);
    twin.frames(1);
    f.behaviour<CameraShake>().Shake(0.5f, 0.1f);
    for (int frame = 0; frame < 30; ++frame) {
        // x must be drawn before y, and exactly two numbers per frame, or the twin falls out of
        // step.
        const float dx = twin.rt().randomSigned() * 0.1f;
        const float dy = twin.rt().randomSigned() * 0.1f;
        // Checked before the next frame runs, so the first offset must already be applied by the
        // Shake call.
        EXPECT_NEAR(rig(f).x, 1 + dx, 1e-6) << "frame " << frame;
        EXPECT_NEAR(rig(f).y, 2 + dy, 1e-6) << "frame " << frame;
        EXPECT_FLOAT_EQ(rig(f).z, 3);
        f.frames(1);
    }
    EXPECT_EQ(rig(f), (Vec3{1, 2, 3})) << "half a second later it is back at rest";
}

TEST(CameraShake, AZeroOrNegativeDurationMovesNothingAndAZeroMagnitudeStaysInPlace) {
    struct Case {
        float duration, magnitude;
    };
    for (const Case c : {Case{0, 0.1f}, Case{-1, 0.1f}, Case{2, 0}}) {
        SCOPED_TRACE(c.duration);
        test::Fixture f{kShakeScene};
        f.frames(1);
        f.behaviour<CameraShake>().Shake(c.duration, c.magnitude);
        // 150 frames are 2.5 seconds, enough to outlast the two-second case and see its end too.
        for (int frame = 0; frame < 150; ++frame) {
            EXPECT_EQ(rig(f), (Vec3{1, 2, 3})) << "frame " << frame;
            f.frames(1);
        }
    }
}

TEST(CameraShake, TwoOverlappingShakesEachRestoreThePositionTheyFound) {
    test::Fixture f{kShakeScene};
    f.frames(1);
    auto& shake = f.behaviour<CameraShake>();
    shake.Shake(1, 0.1f);
    f.frames(10);
    const Vec3 shaken = rig(f);
    // Without a real offset here, the last check could not tell the found position from the rest
    // position.
    ASSERT_NE(shaken, (Vec3{1, 2, 3}));
    shake.Shake(1, 0.1f);  // takes the shaken position as its rest
    f.frames(60);
    EXPECT_NE(rig(f), (Vec3{1, 2, 3})) << "the first has ended, the second still shakes";
    f.frames(20);
    // The shake that ends last decides where the object stays, here away from (1, 2, 3).
    EXPECT_EQ(rig(f), shaken) << "the second puts back what it found";
}

}  // namespace
}  // namespace se
