// The settings panel switches the language and the text size at once, with no restart: every
// text is shown in the new language from the next frame, and the marks follow the choice in
// force however it was made.

#include <gtest/gtest.h>

#include "game/flow/settings_panel.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

const std::string kSettingsPanelScene = test::sceneText(
    R"(
  {"name": "GameBM", "ui": {"kind": "panel", "rect": [90, 200, 900, 1200]}, "behaviours": [{"type": "SettingsPanel"}],
   "children": [
    {"name": "LanguageEn", "ui": {"kind": "button", "rect": [140, 440, 390, 130], "order": 41}, "onTap": "SettingsPanel.PushButtonLanguageEn"},
    {"name": "LanguageJa", "ui": {"kind": "button", "rect": [550, 440, 390, 130], "order": 41}, "onTap": "SettingsPanel.PushButtonLanguageJa"},
    {"name": "TextNormal", "ui": {"kind": "button", "rect": [140, 680, 390, 130], "order": 41}, "onTap": "SettingsPanel.PushButtonTextNormal"},
    {"name": "TextLarge", "ui": {"kind": "button", "rect": [550, 680, 390, 130], "order": 41}, "onTap": "SettingsPanel.PushButtonTextLarge"},
    {"name": "Title", "ui": {"kind": "text", "rect": [140, 230, 800, 110], "text": "menu.title"}}
  ]}
)",
    R"("texts": {"menu.title": {"en": "Menu", "ja": "メニュー"}},)");

struct Marks {
    bool en, ja, normal, large;
    bool operator==(const Marks&) const = default;
};

class SettingsPanelTest : public ::testing::Test {
  protected:
    test::Fixture f{kSettingsPanelScene};
    Marks marks() {
        f.frames(1);
        return {f.shown("LanguageEnMark"), f.shown("LanguageJaMark"), f.shown("TextNormalMark"),
                f.shown("TextLargeMark")};
    }
    std::string title() { return f.rt().resolveText(f.rt().text(f.rt().find("Title"))); }
};

TEST_F(SettingsPanelTest, EachButtonSwitchesItsChoiceLiveAndMovesItsMark) {
    EXPECT_EQ(marks(), (Marks{true, false, true, false}));
    const auto before = f.rt().revision();
    f.tap("LanguageJa");
    EXPECT_EQ(f.rt().language(), "ja");
    EXPECT_EQ(title(), "メニュー");
    EXPECT_GT(f.rt().revision(), before) << "the screen is drawn again in the new language";
    f.tap("TextLarge");
    EXPECT_TRUE(f.rt().largeText());
    EXPECT_EQ(marks(), (Marks{false, true, false, true}));
    f.tap("LanguageEn");
    f.tap("TextNormal");
    EXPECT_EQ(title(), "Menu");
    EXPECT_FALSE(f.rt().largeText());
    EXPECT_EQ(marks(), (Marks{true, false, true, false}));
}

TEST_F(SettingsPanelTest, TheMarksFollowAChoiceMadeElsewhere) {
    // The terminal's `language` and the command line switch the runtime directly.
    f.rt().setLanguage("ja");
    f.rt().setLargeText(true);
    EXPECT_EQ(marks(), (Marks{false, true, false, true}));
}

TEST_F(SettingsPanelTest, ItsFramesAreQuietOnlyWhileTheMarksStandByTheChoices) {
    // Quiet frames pass the panel only while a frame would move no mark.
    const SettingsPanel& panel = f.behaviour<SettingsPanel>();
    marks();
    EXPECT_TRUE(panel.idleUpdate());
    f.rt().setLargeText(true);
    EXPECT_FALSE(panel.idleUpdate()) << "the large mark has still to follow";
    marks();
    EXPECT_TRUE(panel.idleUpdate());
    f.rt().setLanguage("ja");
    EXPECT_FALSE(panel.idleUpdate());
}

}  // namespace
}  // namespace se
