#include "engine/render/sculpt_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace se {

namespace {

glm::vec3 g(Vec3 v) {
    return {v.x, v.y, v.z};
}

float ellipsoid(glm::vec3 p, glm::vec3 r) {
    // The usual bound of an ellipsoid's distance: exact on its surface, which is what the
    // polygonising needs.
    const float k0 = glm::length(p / r), k1 = glm::length(p / (r * r));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}

float limb(glm::vec3 p, glm::vec3 a, glm::vec3 b, float ra, float rb) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - (ra + (rb - ra) * t);
}

float partDistance(const content::SculptPart& part, glm::vec3 p) {
    return part.limb ? limb(p, g(part.at), g(part.to), part.radius, part.radiusTo)
                     : ellipsoid(p - g(part.at), g(part.radii));
}

// The smooth minimum: two parts closer than `k` melt into one rounded surface.
float smoothMin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

void partBounds(const content::SculptPart& part, glm::vec3& lo, glm::vec3& hi) {
    if (part.limb) {
        const float r = std::max(part.radius, part.radiusTo);
        lo = glm::min(lo, glm::min(g(part.at), g(part.to)) - glm::vec3(r));
        hi = glm::max(hi, glm::max(g(part.at), g(part.to)) + glm::vec3(r));
    } else {
        lo = glm::min(lo, g(part.at) - g(part.radii));
        hi = glm::max(hi, g(part.at) + g(part.radii));
    }
}

// The six tetrahedra of a grid cell around its main diagonal (corner bits: x 1, y 2, z 4);
// neighbouring cells split their shared faces alike, so the surface has no cracks.
constexpr std::array<std::array<int, 4>, 6> kTetrahedra = {
    {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}}};

// A part far from a point cannot change the blended distance there: the smooth minimum of `d`
// and a part at least `d + blend` away is `d` itself, to the last bit. Each part keeps a ball
// that holds it and a factor, so that the part's distance from a point outside the ball is at
// least `factor` times the distance to the ball: a limb lies within its ball (`factor` 1), and
// an ellipsoid's distance bound is at least (smallest radius / largest)^2 times the distance to
// the ball of its largest radius. The test is one squared length instead of the part's own.
struct BoundedPart {
    const content::SculptPart* part;
    glm::vec3 centre;
    float reach, inverseFactor;

    explicit BoundedPart(const content::SculptPart& p) : part(&p) {
        if (p.limb) {
            centre = (g(p.at) + g(p.to)) * 0.5f;
            reach = glm::length(g(p.to) - g(p.at)) * 0.5f + std::max(p.radius, p.radiusTo);
            inverseFactor = 1;
        } else {
            const float small = std::min({p.radii.x, p.radii.y, p.radii.z});
            const float big = std::max({p.radii.x, p.radii.y, p.radii.z});
            centre = g(p.at);
            reach = big;
            inverseFactor = small > 0 ? (big / small) * (big / small) : 1e30f;
        }
    }
    // True when the part is certainly at least `least` away from `p` (`least` may be negative:
    // then only a point outside the ball is known to be far enough).
    bool fartherThan(glm::vec3 p, float least) const {
        const glm::vec3 d = p - centre;
        const float r = reach + std::max(least, 0.0f) * inverseFactor;
        return glm::dot(d, d) >= r * r;
    }
};

// Rounding in the part's own distance and in the ball test are far below this (metres).
constexpr float kFarMargin = 1e-4f;

// The blended distance of a sculpt, its parts in the order the content gives them.
class BlendedField {
  public:
    explicit BlendedField(const content::ShapeDef& shape) : blend_(shape.blend) {
        for (const auto& part : shape.parts) (part.carve ? carved_ : melted_).emplace_back(part);
    }
    float operator()(glm::vec3 p) const {
        float d = 1e9f;
        for (const auto& b : melted_)
            if (!b.fartherThan(p, d + std::max(blend_, 0.0f) + kFarMargin))
                d = smoothMin(d, partDistance(*b.part, p), blend_);
        const float carve = blend_ * 0.5f;
        for (const auto& b : carved_)
            if (!b.fartherThan(p, -d + std::max(carve, 0.0f) + kFarMargin))
                d = -smoothMin(-d, partDistance(*b.part, p), carve);
        return d;
    }

  private:
    float blend_;
    std::vector<BoundedPart> melted_, carved_;
};

}  // namespace

float sculptDistance(const content::ShapeDef& shape, glm::vec3 p) {
    return BlendedField(shape)(p);
}

IndexedVertices sculptMesh(const content::ShapeDef& shape) {
    IndexedVertices mesh;
    std::vector<std::uint32_t>& out = mesh.indices;
    std::vector<MeshVertex>& cuts = mesh.vertices;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& part : shape.parts)
        if (!part.carve) partBounds(part, lo, hi);
    if (lo.x > hi.x) return mesh;
    // The blend can swell the surface past the parts; the grid spans that too, in `cells` steps.
    lo -= glm::vec3(shape.blend);
    hi += glm::vec3(shape.blend);
    const glm::vec3 extent = hi - lo;
    const float step =
        std::max({extent.x, extent.y, extent.z}) / static_cast<float>(std::max(shape.cells, 4));
    // Parts placed absurdly far apart make no grid worth walking.
    if (!std::isfinite(step) || step <= 0) return mesh;
    lo -= glm::vec3(step);
    hi += glm::vec3(step);
    const glm::ivec3 n = glm::ivec3(glm::ceil((hi - lo) / step)) + 1;
    auto index = [&](int i, int j, int k) {
        return static_cast<std::size_t>((k * n.y + j) * n.x + i);
    };
    auto point = [&](int i, int j, int k) {
        return lo + glm::vec3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) *
                        step;
    };
    const BlendedField distance(shape);
    std::vector<float> field(static_cast<std::size_t>(n.x) * static_cast<std::size_t>(n.y) *
                             static_cast<std::size_t>(n.z));
    for (int k = 0; k < n.z; ++k)
        for (int j = 0; j < n.y; ++j)
            for (int i = 0; i < n.x; ++i) field[index(i, j, k)] = distance(point(i, j, k));

    const glm::vec3 size = glm::max(hi - lo, glm::vec3(1e-6f));
    auto vertexAt = [&](glm::vec3 p) {
        const float e = step * 0.5f;
        glm::vec3 grad(distance(p + glm::vec3(e, 0, 0)) - distance(p - glm::vec3(e, 0, 0)),
                       distance(p + glm::vec3(0, e, 0)) - distance(p - glm::vec3(0, e, 0)),
                       distance(p + glm::vec3(0, 0, e)) - distance(p - glm::vec3(0, 0, e)));
        grad = glm::length(grad) > 1e-9f ? glm::normalize(grad) : glm::vec3(0, 1, 0);
        return MeshVertex{p.x,
                          p.y,
                          p.z,
                          grad.x,
                          grad.y,
                          grad.z,
                          (p.x - lo.x) / size.x,
                          1 - (p.y - lo.y) / size.y};
    };
    // Each edge the surface crosses is cut once, however many tetrahedra share it (four to six
    // for most): its point and normal cost six distances, and the triangles of the cells around
    // it take the very same vertex. Every edge of the split runs from a grid point up by one
    // step along some of the axes, so the point and those axes (three bits) name it.
    std::vector<std::int32_t> cutOfEdge(field.size() * 8, -1);
    for (int k = 0; k + 1 < n.z; ++k)
        for (int j = 0; j + 1 < n.y; ++j)
            for (int i = 0; i + 1 < n.x; ++i) {
                std::array<std::size_t, 8> at;
                std::array<float, 8> v;
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    const auto u = static_cast<std::size_t>(c);
                    at[u] = index(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1));
                    v[u] = field[at[u]];
                    inside += v[u] < 0;
                }
                if (inside == 0 || inside == 8) continue;
                // Always from the inside corner out, so the tetrahedra on either side of a face
                // find the very same point on an edge they share.
                auto cut = [&](std::size_t a, std::size_t b) {
                    const std::size_t low = std::min(a, b);
                    std::int32_t& slot = cutOfEdge[at[low] * 8 + (a ^ b)];
                    if (slot < 0) {
                        const glm::vec3 pa =
                            point(i + static_cast<int>(a & 1), j + static_cast<int>((a >> 1) & 1),
                                  k + static_cast<int>((a >> 2) & 1));
                        const glm::vec3 pb =
                            point(i + static_cast<int>(b & 1), j + static_cast<int>((b >> 1) & 1),
                                  k + static_cast<int>((b >> 2) & 1));
                        const float s = v[a] / (v[a] - v[b]);
                        slot = static_cast<std::int32_t>(cuts.size());
                        cuts.push_back(vertexAt(pa + (pb - pa) * s));
                    }
                    return static_cast<std::uint32_t>(slot);
                };
                for (const auto& t : kTetrahedra) {
                    std::array<std::size_t, 4> in{}, outside{};
                    std::size_t ni = 0, no = 0;
                    for (int c : t) {
                        const auto u = static_cast<std::size_t>(c);
                        (v[u] < 0 ? in[ni++] : outside[no++]) = u;
                    }
                    if (ni == 1) {
                        out.insert(out.end(), {cut(in[0], outside[0]), cut(in[0], outside[1]),
                                               cut(in[0], outside[2])});
                    } else if (ni == 3) {
                        out.insert(out.end(), {cut(in[0], outside[0]), cut(in[1], outside[0]),
                                               cut(in[2], outside[0])});
                    } else if (ni == 2) {
                        const std::uint32_t a = cut(in[0], outside[0]), b = cut(in[0], outside[1]),
                                            c = cut(in[1], outside[1]), d = cut(in[1], outside[0]);
                        out.insert(out.end(), {a, b, c, a, c, d});
                    }
                }
            }
    return mesh;
}

std::vector<MeshVertex> sculptVertices(const content::ShapeDef& shape) {
    return expanded(sculptMesh(shape));
}

}  // namespace se
