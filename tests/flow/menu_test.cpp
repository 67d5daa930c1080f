// The in-game menu, its sub-panels, and going back to the title.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/flow/wait_until.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Runs the operations behind the menu's buttons and checks which panels are shown and which sounds
// were played. MenuPanels gives its tests a scene already one frame old, with the panels hidden; a
// sub-panel is then opened from an open menu. The title test builds its own fixture and leaves the
// opening halfway.
const std::string kMenuScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "MenuG", "shown": false}, {"name": "LightM", "shown": false}, {"name": "SoundM", "shown": false},
  {"name": "GameBM", "shown": false}, {"name": "BigBanner", "shown": false}, {"name": "CanvOp", "shown": false}
)");

class MenuPanels : public ::testing::Test {
  protected:
    MenuPanels() { f.frames(1); }
    test::Fixture f{kMenuScene};
};

TEST_F(MenuPanels, OpeningAndClosingTheMenuSwapsItWithTheInterstitial) {
    f.call("Item.PushButtonMenu");
    EXPECT_TRUE(f.shown("MenuG"));
    EXPECT_FALSE(f.shown("InterstiAd"));
    f.call("Item.PushButtonMenuF");
    EXPECT_FALSE(f.shown("MenuG"));
    EXPECT_TRUE(f.shown("InterstiAd"));
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se34", "Item.se3"}));
}

TEST_F(MenuPanels, EverySubPanelTakesTheMenusPlaceAndGivesItBack) {
    struct Case {
        const char* panel;
        const char* open;
        const char* close;
    };
    // The menu is not closed between rounds, so from the second one on PushButtonMenu runs with
    // MenuG already shown.
    for (const Case& c : {Case{"LightM", "Item.PushButtonLightM", "Item.PushButtonLightMF"},
                          Case{"SoundM", "Item.PushButtonSoundM", "Item.PushButtonSoundMF"},
                          Case{"GameBM", "Item.PushButtonGameBM", "Item.PushButtonGameBMF"}}) {
        f.call("Item.PushButtonMenu");
        // Drops the menu's own opening sound, so the pair compared below belongs to the sub-panel
        // alone.
        f.takeSounds();
        f.call(c.open);
        EXPECT_TRUE(f.shown(c.panel)) << c.panel;
        EXPECT_FALSE(f.shown("MenuG")) << c.panel;
        f.call(c.close);
        EXPECT_FALSE(f.shown(c.panel)) << c.panel;
        EXPECT_TRUE(f.shown("MenuG")) << c.panel;
        EXPECT_FALSE(f.shown("InterstiAd")) << "the menu is still open after " << c.panel;
        EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se34", "Item.se3"})) << c.panel;
    }
}

TEST_F(MenuPanels, TheBigBannerIsShownSilentlyAndStays) {
    f.call("Item.PushButtonMenu");
    f.call("Item.PushButtonBigBanner");
    f.call("Item.PushButtonMenuF");
    EXPECT_TRUE(f.shown("BigBanner"));
    // These two sounds are the menu's opening and closing; one from the banner would add a third.
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se34", "Item.se3"}));
}

TEST(BackToTitle, DuringTheOpeningStopsItAndKeepsTheStoredStart) {
    test::Fixture f{kMenuScene};
    f.frames(1);
    f.call("Item.PushButtonOpning");
    // StartG goes at about 1.4 s and CanvOp comes at about 4 s, so 3 s falls between two steps.
    f.wait(3);  // the camera is on the school, the title group gone
    ASSERT_FALSE(f.shown("StartG"));
    f.call("Item.PushButtonSBack");
    f.frames(1);
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    // Far longer than the opening's five seconds: a step that outlived the return would have shown
    // CanvOp by now.
    f.wait(60);
    // The fresh scene stands as authored: the title is up and no step of the opening ran.
    EXPECT_TRUE(f.shown("StartG"));
    EXPECT_FALSE(f.shown("CanvOp"));
    EXPECT_NEAR(f.cameraPosition().y, 0, 1e-4);
    // The new scene's Item starts with the flag unset, while the key written by the opening must
    // stay in the store.
    EXPECT_FALSE(f.behaviour<Item>().doesHaveStart.get());
    EXPECT_TRUE(f.store().exists("doesHaveStart"));
    EXPECT_TRUE(f.shown("Conti")) << "the new title offers to continue the game just started";
}

}  // namespace
}  // namespace se
