// The moon comes in only through the windows: the test that both the surface shader and the light
// meter make, on a one-metre pane in the wall z = 0 with the moon above and beyond it (+z).

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/window_panes.h"

namespace se {
namespace {

// A 2 m x 1 m box pane 5 cm thick, centred 2 m up in the wall z = 0.
WindowPane pane() {
    const glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(0, 2, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(2, 1, 0.05f));
    return paneOfBox(m, glm::vec3(-0.5f), glm::vec3(0.5f));
}

TEST(WindowPanes, APaneIsTheBoxWithoutItsThinnestSide) {
    const WindowPane w = pane();
    EXPECT_FLOAT_EQ(w.centre.y, 2);
    EXPECT_FLOAT_EQ(glm::length(w.u) * glm::length(w.v), 0.5f) << "half-sides 1 m and 0.5 m";
    EXPECT_NEAR(std::abs(glm::normalize(glm::cross(w.u, w.v)).z), 1, 1e-6) << "faces along z";
}

struct Through {
    glm::vec3 point;
    float least, most;
    const char* what;
};

// The moon shines down at 45 degrees toward -z, so toward it is (0, 1, 1) / sqrt 2.
const Through kThrough[] = {
    {{0, 0, -2}, 0.99f, 1, "on the floor two metres in, straight below the pane's middle"},
    {{0, 0, -0.5f}, 0, 0.01f, "too near the wall: the wall below the pane is in the way"},
    {{3, 0, -2}, 0, 0.01f, "beside the window"},
    {{1, 0, -2}, 0.3f, 0.7f, "under the pane's edge: half lit"},
    {{0, 0, 2}, 0, 0.01f, "outside, on the far side of the wall"},
};

class PaneThrough : public ::testing::TestWithParam<Through> {};

TEST_P(PaneThrough, LightsOnlyWhatSeesTheMoonThroughAPane) {
    const Through& c = GetParam();
    const float got = throughPanes({pane()}, c.point, glm::normalize(glm::vec3(0, 1, 1)));
    EXPECT_GE(got, c.least) << c.what;
    EXPECT_LE(got, c.most) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneThrough, ::testing::ValuesIn(kThrough),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WindowPanes, NoPaneLetsNoMoonIn) {
    EXPECT_EQ(throughPanes({}, glm::vec3(0), glm::vec3(0, 1, 0)), 0);
}

TEST(WindowPanes, ARoomKeepsItsOwnPanesNearestTheEyeFirst) {
    std::vector<WindowPane> all;
    for (float x : {9.0f, 1.0f, 30.0f, 4.0f}) {
        WindowPane w = pane();
        w.centre.x = x;
        all.push_back(w);
    }
    const auto kept =
        panesOfRoom(all, glm::vec3(0, 0, -10), glm::vec3(10, 5, -0.2f), 0.5f, glm::vec3(0), 2);
    ASSERT_EQ(kept.size(), 2u) << "the one at x = 30 is another room's; two asked for";
    EXPECT_FLOAT_EQ(kept[0].centre.x, 1);
    EXPECT_FLOAT_EQ(kept[1].centre.x, 4);
}

}  // namespace
}  // namespace se
