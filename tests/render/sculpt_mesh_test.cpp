// Sculpted figures: parts melted into one closed surface, carved parts taken away, and objects
// of the scene drawn as a shape of the content, each problem of the content named with its line;
// the box around each kind of shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/content/loader.h"
#include "engine/content/shape_bounds.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/sculpt_mesh.h"
#include "engine/render/shape_meshes.h"
#include "engine/render/shaped_meshes.h"
#include "tests/render/offscreen.h"

namespace se {
namespace {

content::ShapeDef sculpt(std::vector<content::SculptPart> parts, float blend = 0.05f) {
    content::ShapeDef s;
    s.kind = content::ShapeKind::Sculpt;
    s.parts = std::move(parts);
    s.blend = blend;
    s.cells = 24;
    return s;
}

content::SculptPart ball(glm::vec3 at, float r, bool carve = false) {
    content::SculptPart p;
    p.at = {at.x, at.y, at.z};
    p.radii = {r, r, r};
    p.carve = carve;
    return p;
}

content::SculptPart limb(glm::vec3 from, glm::vec3 to, float r0, float r1) {
    content::SculptPart p;
    p.limb = true;
    p.at = {from.x, from.y, from.z};
    p.to = {to.x, to.y, to.z};
    p.radius = r0;
    p.radiusTo = r1;
    return p;
}

glm::vec3 pos(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

TEST(Sculpt, ABallIsItsRadiusAwayWithNormalsOutward) {
    const auto s = sculpt({ball({0, 0, 0}, 0.5f)});
    const auto v = sculptVertices(s);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    const float cell = 1.0f / 24;
    for (const auto& m : v) {
        EXPECT_NEAR(glm::length(pos(m)), 0.5f, cell / 2);
        EXPECT_GT(glm::dot(glm::vec3(m.nx, m.ny, m.nz), pos(m)), 0);
        EXPECT_TRUE(m.u >= 0 && m.u <= 1 && m.v >= 0 && m.v <= 1);
    }
}

// Every edge of a closed surface borders exactly two triangles; a crack between grid cells or a
// dropped triangle leaves edges with one.
TEST(Sculpt, MeltedPartsMakeOneClosedSurface) {
    const auto s = sculpt({ball({0, 0, 0}, 0.4f), limb({0.3f, 0, 0}, {0.9f, 0.3f, 0}, 0.15f, 0.05f),
                           ball({0, 0.3f, 0.3f}, 0.12f, true)});
    const auto v = sculptVertices(s);
    using Key = std::tuple<float, float, float>;
    auto key = [](const MeshVertex& m) { return Key{m.px, m.py, m.pz}; };
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(v[i + static_cast<std::size_t>(e)]),
                b = key(v[i + static_cast<std::size_t>((e + 1) % 3)]);
            if (a == b) continue;  // a sliver where the surface passes through a grid point
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
    ASSERT_FALSE(edges.empty());
    int open = 0;
    for (const auto& [edge, count] : edges) open += count % 2;
    EXPECT_EQ(open, 0);
}

struct Probe {
    const char* what;
    glm::vec3 at;
    bool inside;
};

TEST(Sculpt, BlendFillsTheNeckAndCarvingTakesAway) {
    // Two balls whose surfaces just miss each other melt into one over the blend; a carved ball
    // on the big one's face leaves a hollow.
    const auto s = sculpt({ball({-0.3f, 0, 0}, 0.28f), ball({0.3f, 0, 0}, 0.28f),
                           ball({-0.3f, 0, -0.3f}, 0.1f, true)},
                          0.1f);
    const Probe probes[] = {
        {"between the balls, where they melt", {0, 0, 0}, true},
        {"far beyond either ball", {0, 0.6f, 0}, false},
        {"the middle of a ball", {0.3f, 0, 0}, true},
        {"the carved hollow", {-0.3f, 0, -0.26f}, false},
    };
    for (const auto& p : probes) EXPECT_EQ(sculptDistance(s, p.at) < 0, p.inside) << p.what;
    const auto apart = sculpt({ball({-0.3f, 0, 0}, 0.28f), ball({0.3f, 0, 0}, 0.28f)}, 0);
    EXPECT_GT(sculptDistance(apart, {0, 0, 0}), 0) << "with no blend the balls stay apart";
}

TEST(Sculpt, ALimbTapersFromItsStartToItsEnd) {
    const auto s = sculpt({limb({0, 0, 0}, {1, 0, 0}, 0.2f, 0.05f)}, 0);
    EXPECT_NEAR(sculptDistance(s, {0, 0.2f, 0}), 0, 1e-4);
    EXPECT_NEAR(sculptDistance(s, {1, 0.05f, 0}), 0, 1e-4);
    EXPECT_LT(sculptDistance(s, {0.5f, 0.1f, 0}), 0);
}

// Parts far from a point are passed over there, which must not change a single bit of the
// blended distance: every point of a grid around a figure of a long flat ellipsoid, limbs and a
// carved hollow gets exactly the smooth minimum over every part, each part's distance being what
// a sculpt of that part alone gives.
TEST(Sculpt, PassingOverFarPartsChangesNoDistance) {
    content::SculptPart flat = ball({0, 0, 0}, 0.1f);
    flat.radii = {0.9f, 0.08f, 0.3f};
    const std::vector<content::SculptPart> parts = {
        ball({0, 0.6f, 0}, 0.15f), flat, limb({0.8f, 0, 0}, {1.4f, 0.6f, 0}, 0.12f, 0.04f),
        limb({-0.8f, 0, 0}, {-0.8f, -0.7f, 0.2f}, 0.06f, 0.06f),
        ball({0.2f, 0.05f, 0}, 0.1f, true)};
    const float blend = 0.07f;
    const auto s = sculpt(parts, blend);
    auto alone = [&](content::SculptPart p, glm::vec3 at) {
        p.carve = false;
        return sculptDistance(sculpt({p}, blend), at);
    };
    auto smoothMin = [](float a, float b, float k) {
        const float h = std::max(k - std::abs(a - b), 0.0f) / k;
        return std::min(a, b) - h * h * k * 0.25f;
    };
    int differ = 0;
    for (float x = -2; x <= 2; x += 0.05f)
        for (float y = -1.5f; y <= 1.5f; y += 0.05f)
            for (float z : {-0.35f, -0.1f, 0.0f, 0.12f, 0.4f}) {
                const glm::vec3 at(x, y, z);
                float d = 1e9f;
                for (const auto& p : parts)
                    if (!p.carve) d = smoothMin(d, alone(p, at), blend);
                for (const auto& p : parts)
                    if (p.carve) d = -smoothMin(-d, alone(p, at), blend * 0.5f);
                differ += sculptDistance(s, at) != d;
            }
    EXPECT_EQ(differ, 0);
}

std::optional<content::SceneDef> load(const std::string& objects, const std::string& shapes,
                                      content::Diagnostics& diag) {
    return content::loadSceneFromText(
        "root.jsonc",
        {{"root.jsonc", R"({"scene": "S", "materials": {"fur": {}}, "objects": [)" + objects +
                            R"(], "shapes": {)" + shapes + "}}"}},
        diag);
}

const char* kDog =
    R"("dog": {"kind": "sculpt", "blend": 0.06, "cells": 20, "parts": [
        {"at": [0, 0.5, 0], "radii": [0.2, 0.2, 0.4]},
        {"at": [0, 0.3, 0.3], "to": [0, 0, 0.3], "radius": 0.06, "radiusTo": 0.05},
        {"at": [0, 0.6, 0.5], "radii": [0.05, 0.05, 0.05], "carve": true}]})";

TEST(SculptContent, AnObjectIsDrawnAsAShapeOfTheContent) {
    content::Diagnostics diag;
    auto def = load(R"({"name": "Dog", "mesh": "dog", "material": "fur"})", kDog, diag);
    ASSERT_TRUE(def) << diag.text();
    EXPECT_EQ(def->objects[0].mesh, content::Mesh::Shape);
    EXPECT_EQ(def->objects[0].shape, "dog");
    const auto& shape = def->shapes[0];
    ASSERT_EQ(shape.parts.size(), 3u);
    EXPECT_FALSE(shape.parts[0].limb);
    EXPECT_TRUE(shape.parts[1].limb);
    EXPECT_FLOAT_EQ(shape.parts[1].radiusTo, 0.05f);
    EXPECT_TRUE(shape.parts[2].carve);
    EXPECT_EQ(shape.cells, 20);
}

struct BadSculpt {
    const char* objects;
    const char* shapes;
    const char* message;
};

const BadSculpt kBadSculpts[] = {
    {R"({"name": "Dog", "mesh": "wolf"})", "", "unknown mesh \"wolf\" of object \"Dog\""},
    {"", R"("s": {"kind": "sculpt"})", "needs \"parts\""},
    {"", R"("s": {"kind": "sculpt", "parts": [{"radii": [1, 1, 1]}]})", "needs \"at\""},
    {"",
     R"("s": {"kind": "sculpt", "parts": [{"at": [0, 0, 0], "to": [1, 0, 0], "radii": [1, 1, 1]}]})",
     "not both"},
    {"", R"("s": {"kind": "sculpt", "parts": [{"at": [0, 0, 0], "radii": [1, 0, 1]}]})",
     "must be above 0"},
    {"",
     R"("s": {"kind": "sculpt", "cells": 500, "parts": [{"at": [0, 0, 0], "radii": [1, 1, 1]}]})",
     "\"cells\" of shape \"s\" must be a number from 4 to 96"},
    {"", R"("s": {"kind": "sculpt", "parts": [{"at": [0, 0, 0], "radii": [1, 1, 1], "size": 2}]})",
     "unknown key \"size\""},
};

class BadSculptContent : public ::testing::TestWithParam<BadSculpt> {};

TEST_P(BadSculptContent, IsReportedWithFileAndLine) {
    content::Diagnostics diag;
    EXPECT_FALSE(load(GetParam().objects, GetParam().shapes, diag));
    EXPECT_NE(diag.text().find(GetParam().message), std::string::npos) << diag.text();
    ASSERT_FALSE(diag.empty());
    EXPECT_GT(diag.list()[0].line, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSculptContent, ::testing::ValuesIn(kBadSculpts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The box around a shape of the content, which the lint, the text front-end and the light meter
// measure a figure by: every shape's built mesh lies inside it, and it hugs the mesh.
struct BoundsCase {
    const char* what;
    content::ShapeDef shape;
    float slack;  // how far the box may stand off the mesh on any side
};

std::vector<BoundsCase> boundsCases() {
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
         sculpt({ball({0, 2.6f, 0}, 0.5f), limb({0.2f, 1.1f, 0}, {0.2f, 0.09f, 0}, 0.17f, 0.075f),
                 ball({0, 2.9f, 0.45f}, 0.1f, true)},
                0.06f),
         0.06f + 3.3f / 24},
    };
}

TEST(ShapeBounds, HoldEveryShapesMeshAndHugIt) {
    for (const BoundsCase& c : boundsCases()) {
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
    def.shapes.push_back(boundsCases()[0].shape);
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

// A figure small on the screen, or in a shadow map, is drawn from a coarser grid; close up it
// keeps every cell, and its bounds (what the light meter sees) never change with the grid.
TEST(SculptDetail, FewerCellsWhereTheFigureIsSmall) {
    if (!test::offscreenContext()) return;
    content::Diagnostics diag;
    auto def = load(R"({"name": "Dog", "mesh": "dog", "material": "fur"})",
                    std::string(kDog).replace(std::string(kDog).find("20"), 2, "48"), diag);
    ASSERT_TRUE(def) << diag.text();
    ShapedMeshes shaped;
    shaped.use(*def);
    const auto& full = shaped.get("dog");
    struct Case {
        float share;
        bool coarser;
    };
    const Case cases[] = {{1.0f, false}, {0.34f, false}, {0.1f, true}, {0.02f, true}};
    int last = full.mesh.count();
    for (const Case& c : cases) {
        const auto& at = shaped.atScreenShare("dog", c.share);
        EXPECT_EQ(at.mesh.count() < full.mesh.count(), c.coarser) << c.share;
        EXPECT_LE(at.mesh.count(), last) << "a smaller share never takes more cells";
        EXPECT_GT(at.mesh.count(), 0) << c.share;
        EXPECT_EQ(at.lo, full.lo);
        EXPECT_EQ(at.hi, full.hi);
        last = at.mesh.count();
    }
    EXPECT_EQ(shaped.forCells("dog", 48).count(), full.mesh.count());
    EXPECT_LT(shaped.forCells("dog", 5).count(), full.mesh.count());
    // A shape that is not sculpted has one mesh at every size.
    EXPECT_EQ(shaped.atScreenShare("cube", 0.01f).mesh.count(), shaped.get("cube").mesh.count());
}

// A figure keeps each cut edge's vertex once and names it by index: no two vertices alike, and
// every index in range, so the triangles are those of the whole-vertex mesh.
TEST(Sculpt, SharedVerticesAreKeptOnceAndIndexed) {
    const auto s =
        sculpt({ball({0, 0, 0}, 0.4f), limb({0.3f, 0, 0}, {0.9f, 0.3f, 0}, 0.15f, 0.05f)});
    const IndexedVertices mesh = sculptMesh(s);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::map<std::tuple<float, float, float>, int> seen;
    for (const auto& v : mesh.vertices) ++seen[{v.px, v.py, v.pz}];
    for (const auto& [at, n] : seen) EXPECT_EQ(n, 1);
    for (const std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    // Each vertex serves several triangles, which is the point of sharing it.
    EXPECT_LT(mesh.vertices.size() * 3, mesh.indices.size());
}

// Drawn from its indices, a mesh makes the very picture its whole vertices make, and counts the
// same triangles.
TEST(GpuMeshDraw, IndexedAndWholeVerticesDrawTheSamePicture) {
    if (!test::offscreenContext()) return;
    const IndexedVertices mesh = sculptMesh(
        sculpt({ball({0, 0, 0}, 0.5f), limb({0.2f, 0, 0}, {0.9f, 0.5f, 0}, 0.2f, 0.05f)}));
    std::string error;
    const GLuint program = gl::buildProgram(R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
out vec3 vNormal;
void main() { vNormal = aNormal; gl_Position = vec4(aPos * vec3(1.0, 1.0, 0.5), 1.0); })",
                                            R"(#version 300 es
precision mediump float;
in vec3 vNormal;
out vec4 colour;
void main() { colour = vec4(vNormal * 0.5 + 0.5, 1.0); })",
                                            &error);
    ASSERT_NE(program, 0u) << error;
    OffscreenTarget target(96, 96);
    ASSERT_TRUE(target.complete());
    auto draw = [&](const GpuMesh& m, long* triangles) {
        target.bind();
        glViewport(0, 0, 96, 96);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        gl::drawCounts() = {};
        m.draw();
        *triangles = gl::drawCounts().triangles;
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        return target.read();
    };
    long indexedTriangles = 0, wholeTriangles = 0;
    const Image indexed = draw(GpuMesh(mesh), &indexedTriangles);
    const Image whole = draw(GpuMesh(expanded(mesh)), &wholeTriangles);
    glDeleteProgram(program);
    EXPECT_EQ(indexedTriangles, static_cast<long>(mesh.indices.size() / 3));
    EXPECT_EQ(indexedTriangles, wholeTriangles);
    EXPECT_EQ(test::mismatch(indexed, whole, 0), 0.0);
    EXPECT_GT(test::mismatch(indexed, Image(96, 96), 0), 0.1) << "the figure was drawn";
}

}  // namespace
}  // namespace se
