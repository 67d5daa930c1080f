#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace se {

glm::quat eulerToQuat(Vec3 e) {
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 quatToEuler(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    const float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float y, z;
    if (std::abs(f.y) < 0.9999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: put the whole turn into y.
        y = std::atan2(-r.z, r.x);
        z = 0;
    }
    return {glm::degrees(x), glm::degrees(y), glm::degrees(z)};
}

bool sameRotation(Vec3 a, Vec3 b, float tol) {
    const float d = std::abs(glm::dot(eulerToQuat(a), eulerToQuat(b)));
    // |dot| = cos(angle / 2) between the two rotations.
    return d >= std::cos(glm::radians(tol) / 2) - 1e-7f;
}

glm::vec3 ViewCamera::project(glm::vec3 world) const {
    const glm::vec3 v = glm::inverse(rotation) * (world - position);
    const float t = std::tan(glm::radians(fovDegrees) / 2);
    const float aspect = width / height;
    const float nx = v.x / (v.z * t * aspect);
    const float ny = v.y / (v.z * t);
    return {(nx + 1) / 2 * width, (1 - ny) / 2 * height, v.z};
}

Ray ViewCamera::rayThrough(float px, float py) const {
    const float t = std::tan(glm::radians(fovDegrees) / 2);
    const float aspect = width / height;
    const float nx = px / width * 2 - 1;
    const float ny = 1 - py / height * 2;
    const glm::vec3 dirView(nx * t * aspect, ny * t, 1);
    return {position, rotation * dirView};
}

bool spanInBox(const Ray& ray, glm::vec3 lo, glm::vec3 hi, float* enter, float* leave) {
    float tmin = -INFINITY, tmax = INFINITY;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(ray.dir[a]) < 1e-12f) {
            if (ray.origin[a] < lo[a] || ray.origin[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - ray.origin[a]) / ray.dir[a];
        float t2 = (hi[a] - ray.origin[a]) / ray.dir[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    *enter = tmin;
    *leave = tmax;
    return true;
}

float intersectBox(const Ray& ray, glm::vec3 lo, glm::vec3 hi) {
    float enter = 0, leave = 0;
    if (!spanInBox(ray, lo, hi, &enter, &leave) || leave < 0) return -1;
    return enter >= 0 ? enter : 0;  // a ray starting inside the box hits it at once
}

}  // namespace se
