/*
 * Turns a shape's parameters into a plain triangle list, with positions, normals and texture
 * coordinates computed on the CPU and no state kept between calls. shapeVertices picks the builder
 * by kind and hands sculpts on to sculptVertices. The box and lathe builders walk a grid and emit
 * two triangles per cell, while the extrusion first brings its outline into counter-clockwise
 * order, which both the ear clipping and the side normals depend on.
 */
#include "engine/render/shape_meshes.h"

#include "engine/render/sculpt_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace se {

namespace {

constexpr float kPi = 3.14159265358979f;

MeshVertex vertex(glm::vec3 p, glm::vec3 n, float u, float v) {
    return {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
}

// Coordinates along one axis of a rounded box's face: the flat middle as one step, each rounded
// edge in `segments` steps.
std::vector<float> edgeSteps(float half, float radius, int segments) {
    // Gives 2 * (segments + 1) values: half 1, radius 0.25 and 2 segments give -1, -0.875, -0.75,
    // 0.75, 0.875, 1. With radius 0, or radius equal to half, some values coincide; the caller
    // skips those empty steps. `segments` must not be 0.
    std::vector<float> out;
    for (int k = 0; k <= segments; ++k) out.push_back(-half + radius * k / segments);
    for (int k = 0; k <= segments; ++k) out.push_back(half - radius + radius * k / segments);
    return out;
}

// Twice the signed area of the triangle a, b, c: above 0 when it turns counter-clockwise, 0 when
// the points lie on one line.
float cross2(content::Point2 a, content::Point2 b, content::Point2 c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Expects a, b, c counter-clockwise; a point on an edge counts as inside.
bool inside(content::Point2 p, content::Point2 a, content::Point2 b, content::Point2 c) {
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Ear clipping of a simple polygon given counter-clockwise; indices of its triangles.
std::vector<int> triangulate(const std::vector<content::Point2>& poly) {
    std::vector<int> left(poly.size()), out;
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    std::size_t guard = 0;
    // Each pass cuts one corner off, so a simple polygon of n points ends as n - 2 triangles; an L
    // of 6 points gives 4. The guard bounds the loop for other input.
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                      c = left[(i + 1) % left.size()];
            // A corner that bends inwards or lies on a straight line cannot be an ear.
            if (cross2(poly[a], poly[b], poly[c]) <= 0) continue;
            bool ear = true;
            // A triangle that holds another remaining point would cover area outside the polygon.
            for (int j : left)
                if (j != a && j != b && j != c && inside(poly[j], poly[a], poly[b], poly[c])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

std::vector<MeshVertex> roundedBoxVertices(Vec3 size, float radius, int segments) {
    const glm::vec3 half(size.x / 2, size.y / 2, size.z / 2);
    // A radius beyond the smallest half size would turn the inner core inside out.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    const glm::vec3 core = half - glm::vec3(radius);
    std::vector<MeshVertex> out;
    // Each face as a grid over the box's surface, every grid point pushed onto the rounded surface:
    // the nearest point of the inner core plus the radius along the way out.
    for (int axis = 0; axis < 3; ++axis)
        for (float sideSign : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const auto us = edgeSteps(half[ua], radius, segments),
                       vs = edgeSteps(half[va], radius, segments);
            auto at = [&](std::size_t i, std::size_t j) {
                glm::vec3 q;
                q[axis] = sideSign * half[axis];
                q[ua] = us[i];
                q[va] = vs[j];
                // In the flat middle only the face's own axis is clamped, so the normal points
                // straight out; near edges and corners two or three axes are, and it tilts.
                // Neighbouring faces compute the same point and normal along a shared edge, so the
                // shading runs on without a seam.
                const glm::vec3 inner = glm::clamp(q, -core, core);
                glm::vec3 n = q - inner;
                n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(0);
                // With radius 0 the core is the whole box and gives no direction, so the face's
                // own is used and the edges stay sharp.
                if (n == glm::vec3(0)) n[axis] = sideSign;
                return vertex(inner + n * radius, n, (us[i] + half[ua]) / (2 * half[ua]),
                              1 - (vs[j] + half[va]) / (2 * half[va]));
            };
            for (std::size_t i = 0; i + 1 < us.size(); ++i)
                for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
                    if (us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
                    out.insert(out.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                           at(i + 1, j + 1), at(i, j + 1)});
                }
        }
    return out;
}

std::vector<MeshVertex> latheVertices(const std::vector<content::Point2>& profile, int segments) {
    std::vector<MeshVertex> out;
    if (profile.size() < 2) return out;
    segments = std::max(3, segments);
    // The profile's normal at each point: the average of its segments' outward normals.
    std::vector<glm::vec2> normals(profile.size());
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 d(profile[i + 1][0] - profile[i][0], profile[i + 1][1] - profile[i][1]);
        // Turning the segment's direction by a right angle points outwards only because the
        // profile runs from bottom to top: straight up (0, 1) gives (1, 0). A repeated point has
        // no direction and counts as facing outwards.
        const glm::vec2 n =
            glm::length(d) > 0 ? glm::normalize(glm::vec2(d.y, -d.x)) : glm::vec2(1, 0);
        normals[i] += n;
        normals[i + 1] += n;
    }
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec2(1, 0);
    float length = 0;
    // Distance along the profile up to each point, so that the texture's v follows the surface's
    // length and not its height.
    std::vector<float> along{0};
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        length += std::hypot(profile[i + 1][0] - profile[i][0], profile[i + 1][1] - profile[i][1]);
        along.push_back(length);
    }
    // Step 0 faces -z and a quarter turn faces +x. The last step lands on the first again but with
    // u = 1 instead of 0, so the texture does not run backwards across the closing strip.
    auto at = [&](std::size_t i, int s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 dir(std::sin(a), 0, -std::cos(a));
        const glm::vec3 p = dir * profile[i][0] + glm::vec3(0, profile[i][1], 0);
        const glm::vec3 n = dir * normals[i].x + glm::vec3(0, normals[i].y, 0);
        return vertex(p, n, static_cast<float>(s) / static_cast<float>(segments),
                      1 - along[i] / std::max(length, 1e-6f));
    };
    // Where the radius is 0, one of a cell's two triangles shrinks to nothing and the other closes
    // the tip.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s)
            out.insert(out.end(), {at(i, s), at(i + 1, s), at(i + 1, s + 1), at(i, s),
                                   at(i + 1, s + 1), at(i, s + 1)});
    // Caps have vertices of their own with a flat normal, which keeps the rim a hard edge. An end
    // with radius 0 is closed already.
    for (std::size_t end : {std::size_t{0}, profile.size() - 1}) {
        if (profile[end][0] <= 0) continue;
        const float y = profile[end][1], ny = end == 0 ? -1.0f : 1.0f;
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments),
                        a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            const float r = profile[end][0];
            auto cap = [&](float x, float z) {
                return vertex({x, y, z}, {0, ny, 0}, 0.5f + x / (2 * r), 0.5f + z / (2 * r));
            };
            out.insert(out.end(), {cap(0, 0), cap(r * std::sin(a0), -r * std::cos(a0)),
                                   cap(r * std::sin(a1), -r * std::cos(a1))});
        }
    }
    return out;
}

std::vector<MeshVertex> extrusionVertices(const std::vector<content::Point2>& outline,
                                          float depth) {
    std::vector<MeshVertex> out;
    if (outline.size() < 3) return out;
    std::vector<content::Point2> poly = outline;
    // Twice the signed area; below 0 means clockwise, and the points are then reversed. A unit
    // square gives 2 or -2.
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    float minX = poly[0][0], maxX = minX, minY = poly[0][1], maxY = minY;
    for (const auto& p : poly) {
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
    }
    // The lower limit keeps the texture coordinates finite for an outline with no width or height.
    const float w = std::max(maxX - minX, 1e-6f), h = std::max(maxY - minY, 1e-6f);
    const float z = depth / 2;
    const auto tris = triangulate(poly);
    for (float side : {-1.0f, 1.0f})
        for (int k : tris) {
            const auto& p = poly[static_cast<std::size_t>(k)];
            // The -z face is the one a camera looking along +z sees, its texture upright.
            out.push_back(vertex({p[0], p[1], side * z}, {0, 0, side}, (p[0] - minX) / w,
                                 1 - (p[1] - minY) / h));
        }
    // Along the sides u is the distance walked round the outline, not a share of it: a 2 x 1
    // rectangle ends at 6. v runs from 0 at -z to 1 at +z.
    float run = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        const glm::vec2 d(b[0] - a[0], b[1] - a[1]);
        const float len = glm::length(d);
        // Repeated points, such as a last one equal to the first, make an edge without a
        // direction, and the normal divides by its length.
        if (len <= 0) continue;
        // Outward for a counter-clockwise outline: a bottom edge running along +x gets (0, -1, 0).
        // Each edge has its own vertices, so corners stay sharp.
        const glm::vec3 n(d.y / len, -d.x / len, 0);
        const float u0 = run, u1 = run + len;
        run = u1;
        out.insert(out.end(),
                   {vertex({a[0], a[1], -z}, n, u0, 0), vertex({b[0], b[1], -z}, n, u1, 0),
                    vertex({b[0], b[1], z}, n, u1, 1), vertex({a[0], a[1], -z}, n, u0, 0),
                    vertex({b[0], b[1], z}, n, u1, 1), vertex({a[0], a[1], z}, n, u0, 1)});
    }
    return out;
}

std::vector<MeshVertex> shapeVertices(const content::ShapeDef& shape) {
    switch (shape.kind) {
        case content::ShapeKind::RoundedBox:
            return roundedBoxVertices(shape.size, shape.radius, shape.segments);
        case content::ShapeKind::Lathe:
            return latheVertices(shape.profile, shape.segments);
        case content::ShapeKind::Extrusion:
            return extrusionVertices(shape.outline, shape.depth);
        case content::ShapeKind::Sculpt:
            return sculptVertices(shape);
    }
    // Reached only by a kind outside the cases above, which gives an empty mesh.
    return {};
}

}  // namespace se
