#pragma once
// The world conventions in one place: left-handed, x right, y up, z forward at yaw 0. Euler angles
// (x, y, z) in degrees turn by y about the vertical axis, then by x about the new horizontal axis
// (positive x looks down), then by z about the new forward axis.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/types.h"

namespace se {

inline glm::vec3 toGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

glm::quat eulerToQuat(Vec3 eulerDegrees);
Vec3 quatToEuler(const glm::quat& q);

// True when two Euler triples give the same rotation (so -63.32 and 296.68 agree).
bool sameRotation(Vec3 a, Vec3 b, float toleranceDegrees = 1e-2f);

struct Ray {
    glm::vec3 origin;
    glm::vec3 dir;  // not necessarily unit length
};

// A pinhole camera on the portrait reference screen.
struct ViewCamera {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fovDegrees = 60;
    float nearPlane = 0.05f;
    float farPlane = 500;
    float width = 1080, height = 1920;

    // Screen point (pixels, top-left origin) of a world point; z is the depth along the view.
    glm::vec3 project(glm::vec3 world) const;
    Ray rayThrough(float px, float py) const;
};

// Slab test of a ray against the box [lo, hi]: whether the ray's line crosses it, and where it
// enters and leaves (ray parameters, either of them behind the origin).
bool spanInBox(const Ray& ray, glm::vec3 lo, glm::vec3 hi, float* enter, float* leave);
// Slab test of a ray against the box [lo, hi]; returns the entry parameter or a negative value.
float intersectBox(const Ray& ray, glm::vec3 lo, glm::vec3 hi);

}  // namespace se
