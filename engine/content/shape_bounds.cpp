/*
 * Measures a content shape in its own space by growing a box that starts inside out over its
 * points and parts, then handing back the result, or the unit box when nothing was added. An
 * object is measured through the first shape that bears its name, so its position, rotation and
 * scale are left out.
 */
#include "engine/content/shape_bounds.h"

#include <algorithm>

namespace se::content {

namespace {

struct Grow {
    LocalBox box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    void add(Vec3 c, Vec3 r) {
        box.lo = {std::min(box.lo.x, c.x - r.x), std::min(box.lo.y, c.y - r.y),
                  std::min(box.lo.z, c.z - r.z)};
        box.hi = {std::max(box.hi.x, c.x + r.x), std::max(box.hi.y, c.y + r.y),
                  std::max(box.hi.z, c.z + r.z)};
    }
    LocalBox done() const { return box.lo.x <= box.hi.x ? box : LocalBox{}; }
};

}  // namespace

LocalBox boundsOf(const ShapeDef& s) {
    Grow g;
    switch (s.kind) {
        case ShapeKind::RoundedBox:
            g.add({0, 0, 0}, {s.size.x / 2, s.size.y / 2, s.size.z / 2});
            break;
        case ShapeKind::Lathe: {
            // The widest point sets the radius at every height: profile points (0.2, 0) and (0.5,
            // 1) give x and z from -0.5 to 0.5 and y from 0 to 1.
            float r = 0;
            for (const Point2& p : s.profile) r = std::max(r, p[0]);
            for (const Point2& p : s.profile) g.add({0, p[1], 0}, {r, 0, r});
            break;
        }
        case ShapeKind::Extrusion:
            for (const Point2& p : s.outline) g.add({p[0], p[1], 0}, {0, 0, s.depth / 2});
            break;
        case ShapeKind::Sculpt:
            for (const SculptPart& p : s.parts) {
                if (p.carve) continue;
                if (p.limb) {
                    // The boxes of the two end balls also hold the tapered stretch between them,
                    // so no point along it is needed.
                    g.add(p.at, {p.radius, p.radius, p.radius});
                    g.add(p.to, {p.radiusTo, p.radiusTo, p.radiusTo});
                } else {
                    g.add(p.at, p.radii);
                }
            }
            // Melting parts together swells the surface where they meet, by less than the blend.
            if (g.box.lo.x > g.box.hi.x) break;
            g.box.lo = {g.box.lo.x - s.blend, g.box.lo.y - s.blend, g.box.lo.z - s.blend};
            g.box.hi = {g.box.hi.x + s.blend, g.box.hi.y + s.blend, g.box.hi.z + s.blend};
            break;
    }
    return g.done();
}

LocalBox drawnBox(const SceneDef& def, const ObjectDef& o) {
    if (o.mesh != Mesh::Shape) return {};
    for (const ShapeDef& s : def.shapes)
        if (s.name == o.shape) return boundsOf(s);
    return {};
}

}  // namespace se::content
