// The merged dressing's runs of triangles: every vertex in exactly one run and inside its sphere,
// and a pass's kept runs drawn as few ranges as they allow.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/mesh_chunks.h"

namespace se {
namespace {

// Ten triangles in a row along x, one metre apart.
std::vector<MeshVertex> row() {
    std::vector<MeshVertex> v;
    for (int i = 0; i < 10; ++i) {
        const auto x = static_cast<float>(i);
        v.push_back({x, 0, 0, 0, 1, 0, 0, 0});
        v.push_back({x + 0.5f, 0, 0, 0, 1, 0, 0, 0});
        v.push_back({x, 0, 0.5f, 0, 1, 0, 0, 0});
    }
    return v;
}

TEST(MeshChunks, EveryVertexIsInOneRunAndInsideItsSphere) {
    const auto v = row();
    const auto chunks = chunksOf(v, 4);
    ASSERT_EQ(chunks.size(), 3u) << "4 + 4 + 2 triangles";
    int next = 0;
    for (const MeshChunk& c : chunks) {
        EXPECT_EQ(c.first, next);
        EXPECT_EQ(c.count % 3, 0);
        for (int i = c.first; i < c.first + c.count; ++i) {
            const MeshVertex& m = v[static_cast<std::size_t>(i)];
            EXPECT_LE(glm::length(glm::vec3(m.px, m.py, m.pz) - c.centre), c.radius + 1e-5f);
        }
        next = c.first + c.count;
    }
    EXPECT_EQ(next, 30);
    EXPECT_TRUE(chunksOf({}, 4).empty());
}

struct Kept {
    const char* what;
    float from, to;  // the runs whose centre lies in [from, to) along x are kept
    std::vector<DrawRange> ranges;
};

TEST(MeshChunks, KeptRunsAreMergedWhereTheyFollowOneAnother) {
    // Five runs of two triangles, their centres at x = 0.75, 2.75, 4.75, 6.75 and 8.75.
    const auto chunks = chunksOf(row(), 2);
    const Kept cases[] = {
        {"all", -1, 100, {{0, 30}}},
        {"none", 50, 100, {}},
        {"the first two", -1, 3, {{0, 12}}},
        {"the middle one", 4, 5, {{12, 6}}},
    };
    for (const Kept& k : cases) {
        const auto ranges =
            keptRanges(chunks, [&](glm::vec3 c, float) { return c.x >= k.from && c.x < k.to; });
        ASSERT_EQ(ranges.size(), k.ranges.size()) << k.what;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, k.ranges[i].first) << k.what;
            EXPECT_EQ(ranges[i].count, k.ranges[i].count) << k.what;
        }
    }
    // The first and the last run, with a gap between: two ranges.
    const auto ends = keptRanges(chunks, [](glm::vec3 c, float) { return c.x < 1 || c.x > 8; });
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].first, 24);
}

}  // namespace
}  // namespace se
