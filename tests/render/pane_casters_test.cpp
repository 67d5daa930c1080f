// The moon's shadow map keeps only the casters near the rays that come in through a window: a
// caster left out must darken nothing the moon lights. Checked against the panes' own test
// (the one the surface shader makes) on a 2 m x 1 m pane in the wall z = 0 of a room that runs
// to z = -6, the moon above and beyond the wall.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/pane_casters.h"
#include "engine/render/window_panes.h"

namespace se {
namespace {

const glm::vec3 kToMoon = glm::normalize(glm::vec3(0.3f, 1, 1));
constexpr float kReach = 0.12f;  // the lookup's filter, metres across the light
constexpr float kRoomAcross = 7.4f;

std::vector<WindowPane> window() {
    const glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(0, 2, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(2, 1, 0.05f));
    return {paneOfBox(m, glm::vec3(-0.5f), glm::vec3(0.5f))};
}

// Any caster on or beside the ray of a moonlit point, as near as its radius and the lookup's
// reach, is kept: over a grid of the room's floor and desk height, wherever the pane lets the
// moon in (its soft rim included).
TEST(PaneCasters, EveryCasterThatCanShadowAMoonlitPointIsKept) {
    const auto panes = window();
    const glm::vec3 across = glm::normalize(glm::cross(kToMoon, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::normalize(glm::cross(across, kToMoon));
    int lit = 0;
    for (float y : {0.0f, 0.75f})
        for (float x = -3; x <= 3; x += 0.1f)
            for (float z = -6; z < 0; z += 0.1f) {
                const glm::vec3 p(x, y, z);
                if (throughPanes(panes, p, kToMoon) <= 0) continue;
                ++lit;
                for (float along : {0.2f, 1.0f, 2.0f})
                    for (float radius : {0.02f, 0.3f})
                        for (glm::vec3 side : {across, -across, up, -up}) {
                            const glm::vec3 c =
                                p + kToMoon * along + side * ((radius + kReach) * 0.99f);
                            ASSERT_TRUE(mayShadowThroughPanes(panes, kToMoon, c, radius, kReach,
                                                              kRoomAcross))
                                << "a caster at " << c.x << ", " << c.y << ", " << c.z
                                << " over the lit point " << x << ", " << y << ", " << z;
                        }
            }
    EXPECT_GT(lit, 100) << "the moon lights a patch of the room";
}

struct Dropped {
    glm::vec3 centre;
    float radius;
    const char* where;
};

const Dropped kDropped[] = {
    {{-2.5f, 0.5f, -5.5f}, 0.4f, "a chair in the far corner, away from the moon's patch"},
    {{2.8f, 1.0f, -5.0f}, 0.5f, "a figure by the other wall"},
    {{0, 2.9f, -4}, 0.2f, "a lamp under the ceiling, above the moon's path"},
};

TEST(PaneCasters, CastersAwayFromTheMoonsWayAreLeftOut) {
    const auto panes = window();
    for (const Dropped& d : kDropped)
        EXPECT_FALSE(mayShadowThroughPanes(panes, kToMoon, d.centre, d.radius, kReach, kRoomAcross))
            << d.where;
    // Without a pane, or with the moon along the wall, the moon lights nothing in the room.
    EXPECT_FALSE(mayShadowThroughPanes({}, kToMoon, {0, 1, -2}, 1, kReach, kRoomAcross));
    EXPECT_FALSE(
        mayShadowThroughPanes(panes, glm::vec3(1, 0, 0), {0, 2, -1}, 0.5f, kReach, kRoomAcross));
}

}  // namespace
}  // namespace se
