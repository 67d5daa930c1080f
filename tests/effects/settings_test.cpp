// The brightness panel, the music volume slider, and the effects volume and mute beside it.

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

namespace se {
namespace {

// These tests build small scenes from JSON text, drive them through the fixture by operation call,
// slider or tap, and then read back the light level, mixer values, button text, shown objects and
// sounds. Each test makes its own fixture, so nothing carries over from one to the next.
// takeSounds gives the sounds since it was last called, which lets one test check them in stages.
// The order of kMarkers matters: the brightness test pairs it with its list of levels by index.
const char* kMarkers[] = {"TotemoKurai", "Kurai",  "YayaKurai",   "Hutuu",
                          "YayaAkarui",  "Akarui", "TotemoAkarui"};

// Row l of levels belongs to kMarkers[l] and to the same name with "F" added. PushButtonTwo is row
// 3, so it must give 2.0 and show Hutuu and HutuuF. A level added to one list needs its marker at
// the same place in the other.
TEST(Brightness, EachLevelButtonSetsItsAmbientLevelAndShowsOnlyItsTwoMarkers) {
    const std::pair<const char*, float> levels[] = {
        {"PushButtonPFive", 0.5f},    {"PushButtonOne", 1.2f},      {"PushButtonOneSix", 1.6f},
        {"PushButtonTwo", 2.0f},      {"PushButtonTwoThree", 2.3f}, {"PushButtonTwoSix", 2.6f},
        {"PushButtonThreeTwo", 3.2f},
    };
    test::Fixture f{
        test::sceneText(R"({"name": "Panel", "behaviours": [{"type": "EnviromentController"}]})")};
    for (std::size_t l = 0; l < std::size(levels); ++l) {
        SCOPED_TRACE(levels[l].first);
        for (int press = 0; press < 2; ++press) {  // the same button twice leaves the same level
            f.call(std::string("EnviromentController.") + levels[l].first);
            EXPECT_FLOAT_EQ(f.rt().ambientIntensity(), levels[l].second);
            // All fourteen markers are checked after each press, not just the two expected ones,
            // so a marker left standing from the level before fails here.
            for (std::size_t m = 0; m < std::size(kMarkers); ++m) {
                EXPECT_EQ(f.shown(kMarkers[m]), m == l) << kMarkers[m];
                EXPECT_EQ(f.shown(std::string(kMarkers[m]) + "F"), m == l) << kMarkers[m] << "F";
            }
        }
        EXPECT_EQ(f.takeSounds(),
                  (std::vector<std::string>{"EnviromentController.se", "EnviromentController.se"}));
    }
}

TEST(Brightness, TheExtraLightClicksOnWithOneSoundAndOffWithTheOther) {
    test::Fixture f{
        test::sceneText(R"({"name": "Panel", "behaviours": [{"type": "EnviromentController"}]},
        {"name": "LightS", "shown": false})")};
    // LightS is hidden in the scene text, so it can be shown below only if this press shows it.
    f.call("EnviromentController.PushButtonLightS");
    EXPECT_TRUE(f.shown("LightS"));
    f.call("EnviromentController.PushButtonLightSF");
    EXPECT_FALSE(f.shown("LightS"));
    EXPECT_EQ(f.takeSounds(),
              (std::vector<std::string>{"EnviromentController.se", "EnviromentController.se1"}));
}

TEST(MusicVolume, TheSliderSetsTheMusicBusUnchanged) {
    test::Fixture f{test::sceneText(R"({"name": "Options", "behaviours": [{"type": "SoundOption"}]},
        {"name": "Volume", "ui": {"kind": "slider", "rect": [100, 800, 800, 100], "min": -80, "max": 0, "value": 0,
                                  "onChange": "SoundOption.SetBGM"}})",
                                    R"("mixer": {"BGMVol": {"min": -80, "max": 0, "value": 0}},)")};
    std::string why;
    // The value lies well inside the range of -80 to 0 and is at neither end, so any scaling or
    // clamping between slider and bus would give a different number.
    ASSERT_TRUE(f.rt().setSlider(f.obj("Volume").id(), -23.5f, &why)) << why;
    EXPECT_FLOAT_EQ(f.rt().mixerFloat("BGMVol"), -23.5f);
    EXPECT_TRUE(f.rt().logs().empty());
}

const std::string kEffectsPanel = R"({"name": "Options", "behaviours": [{"type": "EffectsOption"}]},
    {"name": "Effects", "ui": {"kind": "slider", "rect": [100, 800, 800, 100], "min": -40, "max": 0, "value": 0,
                               "onChange": "EffectsOption.SetSE"}},
    {"name": "MuteButton", "ui": {"kind": "button", "rect": [100, 1000, 800, 100], "text": "menu.mute"},
     "onTap": "EffectsOption.PushButtonMute"})";

// The text ends in a comma because more keys of the scene follow it. Pass 0 or 1 for mute, the two
// ends of the range declared for "Mute".
std::string effectsMixer(int mute) {
    return R"("mixer": {"SEVol": {"min": -40, "max": 0, "value": 0}, "Mute": {"min": 0, "max": 1, "value": )" +
           std::to_string(mute) + "}},";
}

TEST(EffectsVolume, TheSliderSetsTheEffectsBusAndTheButtonMutesAndUnmutes) {
    test::Fixture f{test::sceneText(kEffectsPanel, effectsMixer(0))};
    std::string why;
    ASSERT_TRUE(f.rt().setSlider(f.obj("Effects").id(), -12.5f, &why)) << why;
    EXPECT_FLOAT_EQ(f.rt().mixerFloat("SEVol"), -12.5f);
    EXPECT_EQ(f.obj("MuteButton").text(), "menu.mute");
    f.tap("MuteButton");
    EXPECT_FLOAT_EQ(f.rt().mixerFloat("Mute"), 1);
    EXPECT_EQ(f.obj("MuteButton").text(), "menu.unmute") << "the button says what it does next";
    f.tap("MuteButton");
    EXPECT_FLOAT_EQ(f.rt().mixerFloat("Mute"), 0);
    EXPECT_EQ(f.obj("MuteButton").text(), "menu.mute");
    EXPECT_FLOAT_EQ(f.rt().mixerFloat("SEVol"), -12.5f) << "the mute leaves the volume as it was";
    EXPECT_TRUE(f.takeSounds().empty());
}

TEST(EffectsVolume, AGameThatStartsMutedSaysSoOnItsButton) {
    test::Fixture f{test::sceneText(kEffectsPanel, effectsMixer(1))};
    // The scene text gives the button "menu.mute", so the label expected below has to come from
    // the behaviour reading the mixer; one frame is run first to let that happen.
    f.frames(1);
    EXPECT_EQ(f.obj("MuteButton").text(), "menu.unmute");
}

}  // namespace
}  // namespace se
