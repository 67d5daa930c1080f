// Picking up, selecting and inspecting the items of the bar.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

const std::string kScene = test::sceneText(R"({"name": "GameManager", "behaviours": [{"type": "Item"}]})");

TEST(Smoke, Builds) {
    test::Fixture f{kScene};
    ASSERT_TRUE(f.ok()) << f.diagnostics().text();
    f.frames(1);
    f.call("Item.PushButtonChokeGet");
    EXPECT_TRUE(f.behaviour<Item>().doesHaveChoke);
}

}  // namespace
}  // namespace se
