// The boxes whose foot the surface shader darkens: which pieces of furniture a view hands it, and
// the box each prefab placed makes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/loader.h"
#include "engine/render/contact_shade.h"
#include "engine/render/dressing.h"

namespace se {
namespace {

// A room 10 m wide with its floor at y = 2, seen from its middle looking along +z.
const glm::vec3 kShadeRoomLo{-5, 2, -5}, kShadeRoomHi{5, 6, 20};
const glm::vec3 kShadeEye{0, 3.5f, -4};

glm::mat4 shadeViewAlongZ() {
    const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.05f, 100.0f);
    return proj * glm::translate(glm::mat4(1), -kShadeEye);
}

std::vector<std::string> shadedNames(const std::vector<ContactBox>& boxes, std::size_t most) {
    auto live = [](const std::string& attach) { return attach != "hidden"; };
    std::vector<std::string> names;
    for (const ContactBox* b : contactsInView(boxes, live, kShadeRoomLo, kShadeRoomHi,
                                              shadeViewAlongZ(), kShadeEye, most))
        names.push_back(b->attach);
    return names;
}

TEST(ContactShade, HandsTheShaderTheFurnitureOnTheFloorInViewNearestFirst) {
    const std::vector<ContactBox> boxes = {
        {"far desk", {-1, 2, 12}, {1, 3, 13}},
        {"near desk", {-1, 2, 2}, {1, 3, 3}},
        {"clock on the wall", {-0.3f, 4.5f, 19.8f}, {0.3f, 5.1f, 20}},
        {"desk behind the eye", {-1, 2, -20}, {1, 3, -19}},
        {"next room's desk", {-1, 2, 30}, {1, 3, 31}},
        {"hidden", {2, 2, 5}, {3, 3, 6}},
        {"locker on a plinth", {3, 2.2f, 6}, {4, 5.4f, 7}},
        {"", {-3, 2, 8}, {-2, 3, 9}},  // attached to nothing: always drawn
    };
    EXPECT_EQ(shadedNames(boxes, 16),
              (std::vector<std::string>{"near desk", "locker on a plinth", "", "far desk"}));
    EXPECT_EQ(shadedNames(boxes, 2), (std::vector<std::string>{"near desk", "locker on a plinth"}));
    EXPECT_TRUE(shadedNames({}, 16).empty());
}

TEST(ContactShade, EachPrefabPlacedIsOneBoxAroundAllItsParts) {
    const std::string text = R"({"scene": "S", "objects": [{"name": "Room"}],
      "materials": {"oak": {"color": [0.5, 0.3, 0.2]}},
      "shapes": {"top": {"kind": "roundedBox", "size": [1, 0.1, 0.5], "radius": 0.02}},
      "prefabs": {"table": {"parts": [{"shape": "top", "material": "oak", "position": [0, 1, 0]},
                                      {"shape": "cylinder", "material": "oak", "position": [0, 0.5, 0]}]}},
      "dressing": [
        {"prefab": "table", "position": [1, 0, 2], "count": [3, 1, 2], "step": [2, 0, 3], "attach": "Room"},
        {"shape": "box", "material": "oak", "position": [0, 1, 0]}
      ]})";
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("root.jsonc", {{"root.jsonc", text}}, diag);
    ASSERT_TRUE(def) << diag.text();
    std::vector<ContactBox> boxes;
    buildDressing(*def, &boxes);
    // Six tables, and no box for the loose shape: it is not furniture standing anywhere.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].attach, "Room");
    EXPECT_NEAR(boxes[0].lo.x, 0.5f, 1e-4);
    EXPECT_NEAR(boxes[0].hi.x, 1.5f, 1e-4);
    EXPECT_NEAR(boxes[0].lo.y, 0, 1e-4);
    EXPECT_NEAR(boxes[0].hi.y, 1.05f, 1e-4);
    EXPECT_NEAR(boxes[0].lo.z, 1.5f, 1e-4);
    EXPECT_NEAR(boxes[0].hi.z, 2.5f, 1e-4);
    EXPECT_NEAR(boxes[5].hi.x, 5.5f, 1e-4);
    EXPECT_NEAR(boxes[5].hi.z, 5.5f, 1e-4);
}

}  // namespace
}  // namespace se
