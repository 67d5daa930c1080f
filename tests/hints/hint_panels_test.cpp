// The hint panels behind the hint gate `i`, over the menu.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Sets the gate `i` on the scene's Item, calls the hint buttons by name and checks which panels
// show. With 1 the hint lies over a menu that stays shown; with 0 or 2 HintA replaces the menu
// until PushButtonHintAF brings it back. The last test lets play move the gate instead: taking the
// broom leaves it at 1, using the key drops it to 0.
const std::string kPanelsScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "Hint", "shown": false}, {"name": "HintA", "shown": false}
)");

class HintPanels : public ::testing::Test {
  protected:
    HintPanels() { f.frames(1); }
    test::Fixture f{kPanelsScene};
    Item& item() { return f.behaviour<Item>(); }
};

TEST_F(HintPanels, AnOpenGateShowsTheHintOverTheMenu) {
    item().i = 1;
    f.call("Item.PushButtonHintKaku");
    EXPECT_TRUE(f.shown("Hint"));
    EXPECT_TRUE(f.shown("MenuG")) << "the menu stays under the hint";
    EXPECT_FALSE(f.shown("HintA"));
    f.call("Item.PushButtonHintF");
    EXPECT_FALSE(f.shown("Hint") || f.shown("HintA"));
    EXPECT_TRUE(f.shown("MenuG"));
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se34", "Item.se3"}));
}

TEST_F(HintPanels, AClosedGateOffersTheVideoInsteadOfTheMenu) {
    for (int gate : {0, 2}) {  // only an unlock opens the hint
        item().i = gate;
        f.call("Item.PushButtonHintKaku");
        EXPECT_TRUE(f.shown("HintA")) << gate;
        EXPECT_FALSE(f.shown("Hint")) << gate;
        EXPECT_FALSE(f.shown("MenuG")) << gate;
        f.call("Item.PushButtonHintAF");
        EXPECT_FALSE(f.shown("HintA")) << gate;
        EXPECT_TRUE(f.shown("MenuG")) << gate;
        // Exactly two sounds are expected on each pass, so taking them must also empty the record,
        // or the pass for 2 would find four.
        EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se34", "Item.se3"})) << gate;
    }
}

TEST_F(HintPanels, TheBroomLeavesTheGateOpenAndTheKeysUseClosesIt) {
    item().i = 1;
    f.call("Item.PushButtonHouGet");
    ASSERT_TRUE(item().doesHaveHou.get());
    EXPECT_EQ(item().i.get(), 1);
    item().doesHaveKeyS = true;
    f.call("Item.PushButtonKeyOn");
    ASSERT_TRUE(item().doesHaveKeyOn.get());
    EXPECT_EQ(item().i.get(), 0);
    f.call("Item.PushButtonHintKaku");
    EXPECT_TRUE(f.shown("HintA")) << "the new stage needs a new video";
}

}  // namespace
}  // namespace se
