#include "engine/render/light_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace se {

namespace {

constexpr int kColumns = 6, kRows = 10;

float luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A lamp's shade, open below, as the surface shader has it: `up` is the vertical part of the
// unit direction from the point to the lamp.
float shaded(float up) {
    return 0.3f + 0.7f * smooth(-0.25f, 0.5f, up);
}

// The crease and the contact shade of the surface shader (scene_shaders.cpp), number for number.
constexpr float kCreaseFloor = 0.22f, kCreaseReach = 2.5f;
constexpr float kContactDepth = 0.88f;
constexpr float kDirectShade = 0.75f;  // how much of the shade the lamps' light takes

float crease(const MeterShade& s, glm::vec3 p, glm::vec3 n) {
    if (!s.inRoom) return 1;
    const glm::vec3 d = glm::max(glm::min(p - s.roomLo, s.roomHi - p), glm::vec3(0));
    float ao = 1;
    for (int a = 0; a < 3; ++a) {
        const float f = kCreaseFloor + (1 - kCreaseFloor) * smooth(0, kCreaseReach, d[a]);
        ao *= 1 + (f - 1) * (1 - std::abs(n[a]));
    }
    return ao;
}

float contact(const MeterShade& s, glm::vec3 p, glm::vec3 n) {
    float ao = 1;
    for (const MeterShade::Box& b : s.furniture) {
        const glm::vec3 c = (b.lo + b.hi) * 0.5f, h = (b.hi - b.lo) * 0.5f;
        const glm::vec3 q = glm::abs(p - c) - h;
        const float d = glm::length(glm::max(q, glm::vec3(0))) +
                        std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
        const float reach = 0.25f + 0.5f * std::min(h.x, h.z);
        const glm::vec3 toC = c - p;
        const float facing = std::max(glm::dot(n, toC), 0.0f) / std::max(glm::length(toC), 1e-4f);
        ao *= 1 - kContactDepth * (1 - smooth(0, reach, d)) * facing;
    }
    return ao;
}

// The first face of the box [lo, hi] that the ray crosses at a depth of at least `nearest`
// (the ray's parameter is its depth along the view), or a negative value. An eye inside a box
// sees the faces around it from within, as the renderer draws them; a face nearer than the near
// plane is clipped away.
float firstFaceBeyond(const Ray& ray, glm::vec3 lo, glm::vec3 hi, float nearest) {
    float enter = 0, leave = 0;
    if (!spanInBox(ray, lo, hi, &enter, &leave)) return -1;
    if (enter >= nearest) return enter;
    return leave >= nearest ? leave : -1;
}

// Where a ray first meets a surface's box past the near plane, with the box face's normal in
// the world.
bool hit(const Ray& ray, float nearPlane, const MeterSurface& s, const glm::mat4& inv, float* t,
         glm::vec3* normal) {
    const glm::vec3 o(inv * glm::vec4(ray.origin, 1)), d(inv * glm::vec4(ray.dir, 0));
    const glm::vec3 lo = s.lo, hi = s.hi;
    const float at =
        firstFaceBeyond({o, d}, lo - glm::vec3(1e-4f), hi + glm::vec3(1e-4f), nearPlane);
    if (at < 0) return false;
    const glm::vec3 p = o + d * at;
    glm::vec3 n(0);
    float best = std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.0f, 1.0f}) {
            const float dist = std::abs(p[a] - (side < 0 ? lo[a] : hi[a]));
            if (dist < best) {
                best = dist;
                n = glm::vec3(0);
                n[a] = side;
            }
        }
    *t = at;
    *normal = glm::normalize(glm::vec3(glm::transpose(inv) * glm::vec4(n, 0)));
    return true;
}

}  // namespace

float occlusionAt(const MeterShade& shade, glm::vec3 p, glm::vec3 n) {
    return crease(shade, p, n) * contact(shade, p, n);
}

float meteredLuminance(const ViewCamera& cam, const std::vector<MeterSurface>& surfaces,
                       const std::vector<MeterLight>& lights, const std::vector<WindowPane>& panes,
                       glm::vec3 ambient, float background, const MeterShade& shade) {
    std::vector<glm::mat4> inverses;
    inverses.reserve(surfaces.size());
    for (const auto& s : surfaces) inverses.push_back(glm::inverse(s.model));
    float sum = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const float px = (static_cast<float>(col) + 0.5f) / kColumns * cam.width,
                        py = (static_cast<float>(row) + 0.5f) / kRows * cam.height;
            const Ray ray = cam.rayThrough(px, py);
            float nearest = std::numeric_limits<float>::max();
            const MeterSurface* seen = nullptr;
            glm::vec3 normal(0);
            for (std::size_t i = 0; i < surfaces.size(); ++i) {
                float t = 0;
                glm::vec3 n;
                if (hit(ray, cam.nearPlane, surfaces[i], inverses[i], &t, &n) && t < nearest) {
                    nearest = t;
                    seen = &surfaces[i];
                    normal = n;
                }
            }
            if (!seen) {
                sum += background;
                continue;
            }
            const glm::vec3 p = ray.origin + ray.dir * nearest;
            if (glm::dot(normal, ray.dir) > 0) normal = -normal;
            // As the shader has it: the ambient light comes more from below, and corners and the
            // foot of the furniture lose most of it and some of the lamps'.
            const float occlusion = occlusionAt(shade, p, normal);
            const float direct = 1 + (occlusion - 1) * kDirectShade;
            glm::vec3 light = kAmbientShare * ambient * (0.7f + 0.3f * normal.y) * occlusion;
            for (const auto& l : lights) {
                glm::vec3 dir;
                float att = 1;
                if (l.pos.w > 1.5f) {
                    dir = -glm::vec3(l.dir);
                    att = throughPanes(panes, p, dir);
                } else {
                    const glm::vec3 d = glm::vec3(l.pos) - p;
                    const float dist = glm::length(d);
                    dir = d / std::max(dist, 1e-4f);
                    const float r = std::max(l.color.w, 1e-3f);
                    const float f = std::clamp(1 - dist * dist / (r * r), 0.0f, 1.0f);
                    att = f * f;
                    if (l.pos.w > 0.5f && glm::dot(-dir, glm::vec3(l.dir)) < l.dir.w) att = 0;
                    if (l.pos.w < 0.5f) att *= shaded(dir.y);
                }
                light += glm::vec3(l.color) * att * direct * std::max(glm::dot(normal, dir), 0.0f);
            }
            sum += luminance(seen->albedo * light + seen->emissive);
        }
    return sum / (kColumns * kRows);
}

float meteredExposure(float metered, float key, float compensation, float least, float most) {
    const float gain = metered > 0 ? key / metered : most;
    return compensation * std::clamp(gain, least, most);
}

}  // namespace se
