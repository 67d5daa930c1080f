// The School's look as content: materials' surfaces, shapes, prefabs, the set dressing and the
// areas' looks are read with every problem named by file and line, and the meshes, patterns and
// batches the renderer makes of them hold what the content asked for.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include <glm/glm.hpp>

#include "engine/content/loader.h"
#include "engine/render/area_look.h"
#include "engine/render/dressing.h"
#include "engine/render/patterns.h"
#include "engine/render/shape_meshes.h"

namespace se {
namespace {

// Places `body` inside the root object after "objects", so it must be one or more complete
// members, separated by commas and with none at the end. "Room" is the only object there is to
// attach dressing to.
std::optional<content::SceneDef> loadLook(const std::string& body, content::Diagnostics& diag) {
    return content::loadSceneFromText(
        "root.jsonc",
        {{"root.jsonc", R"({"scene": "S", "objects": [{"name": "Room"}], )" + body + "}"}}, diag);
}

// Shared by the tests of reading, dressing and areas, whose expected numbers are worked out from
// it: a changed size, count or step here changes them too. The order matters as well, because the
// tests index materials and shapes by position and "hall" must come before the larger "all" that
// encloses it.
const std::string kLook = R"(
  "materials": {
    "oak": {"color": [0.5, 0.3, 0.2], "pattern": "planks", "accent": [0.1, 0.1, 0.1], "tile": 2,
            "roughness": 0.4, "specular": 0.1, "bump": 0.3, "seed": 9, "castsShadow": false},
    "iron": {"color": [0.5, 0.5, 0.5]}
  },
  "surfaces": {"iron": {"pattern": "steel", "roughness": 0.2}},
  "shapes": {
    "top": {"kind": "roundedBox", "size": [1, 0.1, 0.5], "radius": 0.02},
    "bottle": {"kind": "lathe", "profile": [[0, 0], [0.2, 0], [0.2, 0.5], [0, 0.6]]}
  },
  "prefabs": {"table": {"parts": [{"shape": "top", "material": "oak", "position": [0, 1, 0]},
                                  {"shape": "cylinder", "material": "iron"}]}},
  "dressing": [
    {"prefab": "table", "position": [1, 0, 2], "count": [3, 1, 2], "step": [2, 0, 3], "attach": "Room"},
    {"shape": "bottle", "material": "iron", "position": [0, 1, 0]}
  ],
  "areas": {"hall": {"min": [-1, -1, -1], "max": [1, 1, 1], "exposure": 2, "keyLight": 0.5},
            "all": {"min": [-9, -9, -9], "max": [9, 9, 9]}}
)";

TEST(LookContent, ReadsEverySection) {
    content::Diagnostics diag;
    auto def = loadLook(kLook, diag);
    ASSERT_TRUE(def) << diag.text();
    // Index 0 is oak because materials keep the order of the content; sorted by name, iron would
    // come first.
    const auto& oak = def->materials[0].look;
    EXPECT_EQ(oak.pattern, content::Pattern::Planks);
    EXPECT_FLOAT_EQ(oak.tile, 2);
    EXPECT_FLOAT_EQ(oak.roughness, 0.4f);
    EXPECT_EQ(oak.seed, 9u);
    EXPECT_FALSE(oak.castsShadow);
    // A material of another file is given its surface by name.
    EXPECT_EQ(def->materials[1].look.pattern, content::Pattern::Steel);
    EXPECT_EQ(def->shapes.size(), 2u);
    EXPECT_EQ(def->shapes[0].segments, 2) << "a rounded box needs only a few steps per edge";
    ASSERT_EQ(def->dressing.size(), 2u);
    EXPECT_EQ(def->dressing[0].count, (std::array<int, 3>{3, 1, 2}));
    EXPECT_EQ(def->areas.size(), 2u);
}

struct BadLook {
    const char* body;
    const char* message;
};

// Where a case has to get past the material lookup to reach its own fault, it declares an empty
// material "m". The message is searched for in the whole report, so further problems do no harm,
// but the first one listed must carry the file and a line.
const BadLook kBadLooks[] = {
    {R"("materials": {"m": {"pattern": "marble"}})", "unknown pattern \"marble\""},
    {R"("materials": {"m": {"roughness": 2}})",
     "\"roughness\" of material \"m\" must be a number from 0 to 1"},
    {R"("materials": {"m": {"image": "../secret.png"}})",
     "must be a file inside the content folder"},
    {R"("materials": {"m": {"pattern": "planks", "grain": 3}})", "unknown key \"grain\""},
    {R"("surfaces": {"nowhere": {"pattern": "steel"}})",
     "material \"nowhere\" not found, given a surface"},
    {R"("shapes": {"s": {"kind": "lathe", "profile": [[0, 1]]}})",
     "needs a \"profile\" of at least two points"},
    {R"("shapes": {"s": {"kind": "extrusion", "outline": [[0, 0], [1, "a"]]}})",
     "must be a list of [x, y]"},
    {R"("shapes": {"s": {"kind": "blob"}})", "needs a \"kind\""},
    {R"("shapes": {"box": {"kind": "roundedBox"}})", "names a primitive"},
    {R"("prefabs": {"p": {"parts": []}})", "needs \"parts\""},
    {R"("prefabs": {"p": {"parts": [{"shape": "teapot", "material": "m"}]}}, "materials": {"m": {}})",
     "shape \"teapot\" not found"},
    {R"("dressing": [{"prefab": "nothing"}])", "prefab \"nothing\" not found"},
    {R"("dressing": [{"shape": "box"}])", "names a shape but no \"material\""},
    {R"("dressing": [{"shape": "box", "material": "m", "prefab": "p"}], "materials": {"m": {}})",
     "either a \"prefab\" or a \"shape\""},
    {R"("dressing": [{"shape": "box", "material": "m", "attach": "Ghost"}], "materials": {"m": {}})",
     "object \"Ghost\" not found"},
    {R"("dressing": [{"shape": "box", "material": "m", "count": [2.5, 1, 1]}], "materials": {"m": {}})",
     "whole numbers from 1 to 64"},
    {R"("dressing": {"shape": "box"})", "\"dressing\" must be a list"},
    {R"("areas": {"a": {"min": [1, 0, 0], "max": [0, 1, 1]}})", "must have \"min\" below \"max\""},
    {R"("areas": {"a": {"max": [0, 1, 1]}})", "needs the \"min\" and \"max\""},
    {R"("areas": {"a": {"min": [0, 0, 0], "max": [1, 1, 1], "exposure": 0}})",
     "\"exposure\" of area \"a\" must be a number"},
};

class BadLookContent : public ::testing::TestWithParam<BadLook> {};

TEST_P(BadLookContent, IsReportedWithFileAndLine) {
    content::Diagnostics diag;
    EXPECT_FALSE(loadLook(GetParam().body, diag));
    // Guards the reads of the first entry below, which an empty list would not have.
    ASSERT_FALSE(diag.empty());
    EXPECT_NE(diag.text().find(GetParam().message), std::string::npos) << diag.text();
    EXPECT_EQ(diag.list()[0].file, "root.jsonc");
    EXPECT_GT(diag.list()[0].line, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLookContent, ::testing::ValuesIn(kBadLooks),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Twice the area of the triangles facing -z (the front of an extrusion).
float frontArea(const std::vector<MeshVertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        // Vertices come in threes without an index, and the first one's normal stands for its
        // triangle. Back faces and side walls have a z normal above -0.5 and are left out.
        if (v[i].nz > -0.5f) continue;
        const glm::vec2 a(v[i].px, v[i].py), b(v[i + 1].px, v[i + 1].py),
            c(v[i + 2].px, v[i + 2].py);
        // Half the absolute cross product of two edges: corners (0, 0), (2, 0) and (0, 2) add 2.
        // The absolute value makes the winding irrelevant, and it also keeps overlapping triangles
        // from cancelling out, so an overlap shows up as too much area.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(ShapeMeshes, AConcaveOutlineIsFilledExactlyInEitherWinding) {
    // An L of area 3, starting beside its notch: a fan from the first point would cover the notch,
    // a dropped ear would leave a hole, and either gets another area.
    std::vector<content::Point2> l = {{2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}};
    // The outline is a 2 by 2 square less its 1 by 1 upper right corner, so 4 - 1 = 3. This order
    // runs counterclockwise; the reversed list below runs clockwise.
    EXPECT_NEAR(frontArea(extrusionVertices(l, 0.1f)), 3, 1e-4);
    std::reverse(l.begin(), l.end());
    EXPECT_NEAR(frontArea(extrusionVertices(l, 0.1f)), 3, 1e-4);
}

TEST(ShapeMeshes, RoundedBoxKeepsItsSizeAndFacesOutward) {
    const auto v = roundedBoxVertices({2, 0.5f, 1}, 0.1f, 3);
    ASSERT_FALSE(v.empty());
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : v) {
        const glm::vec3 pos(p.px, p.py, p.pz), n(p.nx, p.ny, p.nz);
        lo = glm::min(lo, pos);
        hi = glm::max(hi, pos);
        EXPECT_NEAR(glm::length(n), 1, 1e-4);
        EXPECT_GT(glm::dot(n, pos), 0) << "a normal of a centred convex shape points away from it";
    }
    // The rounding has to be cut out of the box, not added around it: a radius of 0.1 on each side
    // would otherwise make the width 2.2.
    EXPECT_NEAR(hi.x - lo.x, 2, 1e-4);
    EXPECT_NEAR(hi.y - lo.y, 0.5f, 1e-4);
    EXPECT_NEAR(hi.z - lo.z, 1, 1e-4);
}

TEST(ShapeMeshes, LatheIsClosedWhereItsProfileEndsAwayFromTheAxis) {
    const int segments = 8;
    // A drum is capped at both ends; a cone's point needs no cap.
    const auto drum = latheVertices({{0.3f, 0}, {0.4f, 1}}, segments);
    // Each of the 8 segments has a side of two triangles (6 vertices) and one triangle in each
    // cap: 48 + 48 = 96.
    EXPECT_EQ(drum.size(), static_cast<std::size_t>(segments * 6 + segments * 3 * 2));
    const auto cone = latheVertices({{0.3f, 0}, {0, 1}}, segments);
    // The side still counts 6 vertices per segment although its upper edge shrinks to a point, and
    // only the base is capped: 48 + 24 = 72.
    EXPECT_EQ(cone.size(), static_cast<std::size_t>(segments * 6 + segments * 3));
}

TEST(Patterns, AreFixedByTheirSeedAndRepeatWithoutASeam) {
    content::MaterialLook look;
    look.pattern = content::Pattern::Plaster;
    const Color base{0.6f, 0.6f, 0.55f, 1};
    const Image a = makePattern(look, base, 64), b = makePattern(look, base, 64);
    EXPECT_EQ(a.rgba, b.rgba);
    // Any seed other than the default would do; the pictures above were made with the default one.
    look.seed = 2;
    EXPECT_NE(makePattern(look, base, 64).rgba, a.rgba);
    // Across the edge the relief changes no more than between any two neighbouring columns.
    auto columnStep = [&](int x0, int x1) {
        // The largest difference in the fourth channel, which holds the relief, between two
        // columns compared row by row.
        int worst = 0;
        for (int y = 0; y < a.height; ++y)
            worst = std::max(worst, std::abs(int(a.at(x0, y)[3]) - int(a.at(x1, y)[3])));
        return worst;
    };
    int inside = 0;
    // Finds the steepest step between neighbours within the picture, as the limit for the step
    // from the last column, 63, back to column 0. A fixed limit would depend on how rough the
    // pattern is.
    for (int x = 0; x + 1 < a.width; ++x) inside = std::max(inside, columnStep(x, x + 1));
    EXPECT_LE(columnStep(a.width - 1, 0), inside);
}

TEST(Dressing, RepeatsPlacementsAndBatchesThemByGroupAndMaterial) {
    content::Diagnostics diag;
    auto def = loadLook(kLook, diag);
    ASSERT_TRUE(def) << diag.text();
    const auto batches = buildDressing(*def);
    // The expected counts are taken from the shapes themselves, so a finer cylinder or rounded box
    // does not break the test. "cylinder" is a built-in primitive, the other two are shapes of the
    // content.
    const auto top = namedShapeVertices(*def, "top").size(),
               leg = namedShapeVertices(*def, "cylinder").size(),
               bottle = namedShapeVertices(*def, "bottle").size();
    // Keyed by group and material name. A second batch with the same key would overwrite the
    // first, which the check for exactly three batches catches; a missing batch reads as 0
    // vertices.
    std::map<std::pair<std::string, std::string>, std::size_t> counts;
    for (const auto& b : batches)
        counts[{b.attach, def->materials[b.material].name}] = b.vertices.size();
    // Six tables (three by two) in the room's group; the loose bottle in no group.
    EXPECT_EQ(counts[std::make_pair(std::string("Room"), std::string("oak"))], 6 * top);
    EXPECT_EQ(counts[std::make_pair(std::string("Room"), std::string("iron"))], 6 * leg);
    // The bottle is iron like the table legs, yet stays in a batch of its own because it is
    // attached to nothing.
    EXPECT_EQ(counts[std::make_pair(std::string(""), std::string("iron"))], bottle);
    EXPECT_EQ(batches.size(), 3u);
    // The last table stands two steps along x and one along z from the first.
    for (const auto& b : batches)
        if (b.attach == "Room" && def->materials[b.material].name == "oak") {
            // The top is 1 wide and 0.5 deep about its position. The first table stands at x = 1,
            // so the batch starts at 0.5; the last stands at x = 1 + 2 * 2 = 5 and z = 2 + 3 = 5,
            // so it ends at 5.5 and 5.25.
            EXPECT_NEAR(b.lo.x, 1 - 0.5f, 1e-4);
            EXPECT_NEAR(b.hi.x, 1 + 4 + 0.5f, 1e-4);
            EXPECT_NEAR(b.hi.z, 2 + 3 + 0.25f, 1e-4);
        }
}

TEST(AreaLook, TheFirstAreaHoldingThePointWins) {
    content::Diagnostics diag;
    auto def = loadLook(kLook, diag);
    ASSERT_TRUE(def) << diag.text();
    // The origin lies in both areas, and "hall" wins as the first in the content. At x = 5 the
    // point is past hall's limit of 1 but within the 9 of "all".
    EXPECT_EQ(areaLookAt(*def, {0, 0, 0}).area->name, "hall");
    EXPECT_FLOAT_EQ(areaLookAt(*def, {0, 0, 0}).exposure, 2);
    EXPECT_EQ(areaLookAt(*def, {5, 0, 0}).area->name, "all");
    // Outside every area the pointer is null, so callers must check it before use, while the
    // exposure still holds a neutral 1.
    EXPECT_EQ(areaLookAt(*def, {50, 0, 0}).area, nullptr);
    EXPECT_FLOAT_EQ(areaLookAt(*def, {50, 0, 0}).exposure, 1);
}

}  // namespace
}  // namespace se
