// The box around a shape of the content, which the lint, the text front-end and the light meter
// measure a figure by: every shape's built mesh lies inside it, and it hugs the mesh.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/content/shape_bounds.h"
#include "engine/render/shape_meshes.h"

namespace se {
namespace {

content::SculptPart ball(Vec3 at, Vec3 radii, bool carve = false) {
    content::SculptPart p;
    p.at = at;
    p.radii = radii;
    p.carve = carve;
    return p;
}

content::SculptPart limb(Vec3 from, Vec3 to, float r0, float r1) {
    content::SculptPart p;
    p.limb = true;
    p.at = from;
    p.to = to;
    p.radius = r0;
    p.radiusTo = r1;
    return p;
}

content::ShapeDef sculpt(std::vector<content::SculptPart> parts, float blend) {
    content::ShapeDef s;
    s.kind = content::ShapeKind::Sculpt;
    s.parts = std::move(parts);
    s.blend = blend;
    s.cells = 24;
    return s;
}

struct Case {
    const char* what;
    content::ShapeDef shape;
    float slack;  // how far the box may stand off the mesh on any side
};

std::vector<Case> cases() {
    content::ShapeDef box;
    box.kind = content::ShapeKind::RoundedBox;
    box.size = {1.4f, 0.06f, 1.0f};
    box.radius = 0.025f;
    content::ShapeDef vase;
    vase.kind = content::ShapeKind::Lathe;
    vase.profile = {{0, 0}, {0.14f, 0}, {0.2f, 0.4f}, {0, 0.6f}};
    content::ShapeDef side;
    side.kind = content::ShapeKind::Extrusion;
    side.outline = {{0, 0}, {0.7f, 0}, {0.7f, 2.6f}, {0, 2.6f}};
    side.depth = 0.08f;
    return {
        {"rounded box", box, 1e-3f},
        {"lathe", vase, 0.02f},  // its rim is a polygon inside the turned circle
        {"extrusion", side, 1e-3f},
        // A figure standing on its root, far outside the unit box; the carved socket and the
        // blend change the surface, never the box beyond the blend.
        {"sculpt",
         sculpt({ball({0, 2.6f, 0}, {0.5f, 0.65f, 0.28f}),
                 limb({0.2f, 1.1f, 0}, {0.2f, 0.09f, 0}, 0.17f, 0.075f),
                 ball({0, 2.9f, 0.3f}, {0.1f, 0.1f, 0.1f}, true)},
                0.06f),
         0.06f + 3.3f / 24},
    };
}

TEST(ShapeBounds, HoldEveryShapesMeshAndHugIt) {
    for (const Case& c : cases()) {
        const content::LocalBox b = content::boundsOf(c.shape);
        const glm::vec3 lo(b.lo.x, b.lo.y, b.lo.z), hi(b.hi.x, b.hi.y, b.hi.z);
        const auto vertices = shapeVertices(c.shape);
        ASSERT_FALSE(vertices.empty()) << c.what;
        glm::vec3 meshLo(1e30f), meshHi(-1e30f);
        for (const auto& v : vertices) {
            const glm::vec3 p(v.px, v.py, v.pz);
            meshLo = glm::min(meshLo, p);
            meshHi = glm::max(meshHi, p);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(lo[a], meshLo[a] + 1e-4f) << c.what << " axis " << a;
            EXPECT_GE(hi[a], meshHi[a] - 1e-4f) << c.what << " axis " << a;
            EXPECT_LE(meshLo[a] - lo[a], c.slack) << c.what << " axis " << a;
            EXPECT_LE(hi[a] - meshHi[a], c.slack) << c.what << " axis " << a;
        }
    }
}

TEST(ShapeBounds, AnObjectWithNoShapeOrAMissingOneIsTheUnitBox) {
    content::SceneDef def;
    def.shapes.push_back(cases()[0].shape);
    def.shapes.back().name = "deskTop";
    content::ObjectDef o;
    o.mesh = content::Mesh::Box;
    EXPECT_EQ(content::drawnBox(def, o).hi, (Vec3{0.5f, 0.5f, 0.5f}));
    o.mesh = content::Mesh::Shape;
    o.shape = "nowhere";
    EXPECT_EQ(content::drawnBox(def, o).lo, (Vec3{-0.5f, -0.5f, -0.5f}));
    o.shape = "deskTop";
    EXPECT_EQ(content::drawnBox(def, o).hi, (Vec3{0.7f, 0.03f, 0.5f}));
}

}  // namespace
}  // namespace se
