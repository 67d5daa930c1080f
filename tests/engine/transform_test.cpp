// The world conventions: which way a pose looks.

#include <gtest/gtest.h>

#include "engine/scene/transform.h"

namespace se {
namespace {

struct Look {
    Vec3 euler;
    glm::vec3 forward;
};

TEST(Transform, EulerAnglesTurnRightAndLookDown) {
    const Look cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},    // a larger y turns the view to the right
        {{0, 180, 0}, {0, 0, -1}},  // the front wall of the hall
        {{90, 0, 0}, {0, -1, 0}},   // positive x looks down
    };
    for (const auto& c : cases) {
        const glm::vec3 f = eulerToQuat(c.euler) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
    // Facing -z, the right-hand side of the view lies towards -x.
    const glm::vec3 right = eulerToQuat({0, 180, 0}) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(right.x, -1, 1e-5);
}

TEST(Transform, AnglesCompareAsRotations) {
    EXPECT_TRUE(sameRotation({0, -63.32f, 0}, {0, 296.68f, 0}));
    EXPECT_FALSE(sameRotation({0, -63.32f, 0}, {0, 63.32f, 0}));
    const Vec3 back = quatToEuler(eulerToQuat({25.2f, -31.7f, 0}));
    EXPECT_TRUE(sameRotation(back, {25.2f, -31.7f, 0}));
}

TEST(Transform, ProjectionAndRayAgree) {
    ViewCamera cam;
    cam.position = {1, 2, 3};
    cam.rotation = eulerToQuat({10, 30, 0});
    const glm::vec3 p = cam.project(cam.position + cam.rotation * glm::vec3(0.3f, -0.2f, 4));
    const Ray r = cam.rayThrough(p.x, p.y);
    const glm::vec3 hit = r.origin + r.dir * p.z;
    const glm::vec3 want = cam.position + cam.rotation * glm::vec3(0.3f, -0.2f, 4);
    EXPECT_NEAR(glm::distance(hit, want), 0, 1e-4);
}

}  // namespace
}  // namespace se
