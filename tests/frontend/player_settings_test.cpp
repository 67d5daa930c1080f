// The player's language, text size, effects volume and mute are kept between runs, and the file
// that keeps them is never lost.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/school-escape/kept_reading.h"
#include "apps/school-escape/kept_sound.h"
#include "apps/school-escape/player_settings.h"
#include "engine/content/loader.h"
#include "game/behaviours.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

namespace fs = std::filesystem;

class PlayerSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("se-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "school-escape" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string read() {
        std::stringstream s;
        s << std::ifstream(file).rdbuf();
        return s.str();
    }
    fs::path dir, file;
};

TEST_F(PlayerSettings, TheFileLivesInTheUsersConfigDirectory) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(playerSettingsPath(), file);
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(PlayerSettings, ALanguageSavedIsReadBackAndOtherKeysStay) {
    std::string message;
    EXPECT_FALSE(readSavedLanguage(file, &message)) << "no file: no saved language";
    EXPECT_TRUE(message.empty());
    write(R"({"windowed": true})");
    ASSERT_TRUE(saveLanguage(file, "ja", &message)) << message;
    EXPECT_EQ(readSavedLanguage(file, &message), "ja");
    EXPECT_NE(read().find("\"windowed\": true"), std::string::npos) << read();
}

TEST_F(PlayerSettings, ABrokenFileIsReportedAndKeptAside) {
    write("{ not json");
    std::string message;
    EXPECT_FALSE(readSavedLanguage(file, &message));
    EXPECT_NE(message.find("is not a JSON object"), std::string::npos) << message;
    ASSERT_TRUE(saveLanguage(file, "en", &message)) << message;
    EXPECT_EQ(readSavedLanguage(file, &message), "en");
    std::stringstream aside;
    aside << std::ifstream(fs::path(file.string() + ".unreadable")).rdbuf();
    EXPECT_EQ(aside.str(), "{ not json") << "what the player had is kept";

    write(R"({"language": "fr"})");
    message.clear();
    EXPECT_FALSE(readSavedLanguage(file, &message));
    EXPECT_NE(message.find("names no language"), std::string::npos) << message;
}

TEST_F(PlayerSettings, TheEffectsVolumeAndMuteAreKeptBesideTheLanguage) {
    std::string message;
    auto none = readSoundSettings(file, &message);
    EXPECT_FALSE(none.effectsDb || none.muted) << "no file: nothing kept";
    ASSERT_TRUE(saveLanguage(file, "ja", &message)) << message;
    ASSERT_TRUE(saveSoundSettings(file, -12.5f, true, &message)) << message;
    const auto kept = readSoundSettings(file, &message);
    EXPECT_EQ(kept.effectsDb, -12.5f);
    EXPECT_EQ(kept.muted, true);
    EXPECT_EQ(readSavedLanguage(file, &message), "ja");

    write(R"({"effectsVolume": "loud", "muted": 1})");
    message.clear();
    const auto bad = readSoundSettings(file, &message);
    EXPECT_FALSE(bad.effectsDb || bad.muted);
    EXPECT_NE(message.find("is not"), std::string::npos) << message;
}

// A switch in play, from the settings panel or the terminal, is in the file at once, beside what
// the file held; the next start reads it back.
TEST_F(PlayerSettings, TheReadingChoicesAreKeptTheMomentTheyAreSwitched) {
    write(R"({"effectsVolume": -6})");
    test::Fixture f{test::sceneText("")};
    KeptReading kept(file);
    f.rt().addListener(&kept);
    f.rt().setLanguage("ja");
    f.rt().setLargeText(true);
    std::string message;
    EXPECT_EQ(readSavedLanguage(file, &message), "ja");
    EXPECT_EQ(readSavedLargeText(file, &message), true);
    EXPECT_EQ(readSoundSettings(file, &message).effectsDb, -6.0f);
    EXPECT_TRUE(message.empty()) << message;

    write(R"({"largeText": "yes"})");
    EXPECT_FALSE(readSavedLargeText(file, &message));
    EXPECT_NE(message.find("\"largeText\" that is not true or false"), std::string::npos)
        << message;
}

// The scene the run plays takes the kept values as its own starting values, slider and all.
TEST_F(PlayerSettings, KeptSoundBecomesTheScenesStart) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("s.jsonc", {{"s.jsonc", R"({"scene": "S",
        "mixer": {"SEVol": {"min": -40, "max": 0, "value": 0}, "Mute": {"min": 0, "max": 1, "value": 0}},
        "objects": [{"name": "Fx", "ui": {"kind": "slider", "rect": [0, 0, 10, 10], "min": -40, "max": 0,
                                          "value": 0, "onChange": "EffectsOption.SetSE"}}]})"}},
                                          diag);
    ASSERT_TRUE(def) << diag.text();
    applyKeptSound(*def, SoundSettings{-55.0f, true});
    EXPECT_EQ(def->mixer[0].value, -40) << "a kept value out of range is brought into it";
    EXPECT_EQ(def->objects[0].ui.value, -40);
    EXPECT_EQ(def->mixer[1].value, 1);
    applyKeptSound(*def, SoundSettings{});
    EXPECT_EQ(def->mixer[0].value, -40) << "nothing kept: the scene's values stay";
}

// A change made in play is written once the slider rests, and a return to the title keeps it.
TEST_F(PlayerSettings, AChangeInPlayIsWrittenBackAndOutlivesALoad) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("s.jsonc", {{"s.jsonc", R"({"scene": "S",
        "mixer": {"SEVol": {"min": -40, "max": 0, "value": 0}, "Mute": {"min": 0, "max": 1, "value": 0}},
        "objects": [{"name": "cam", "camera": {"fov": 60}},
          {"name": "Panel", "behaviours": [{"type": "EffectsOption"}]},
          {"name": "MuteButton", "ui": {"kind": "button", "rect": [0, 500, 100, 100], "text": "menu.mute"},
           "onTap": "EffectsOption.PushButtonMute"},
          {"name": "Fx", "ui": {"kind": "slider", "rect": [0, 0, 100, 100], "min": -40, "max": 0,
                                "value": 0, "onChange": "EffectsOption.SetSE"}}]})"}},
                                          diag);
    ASSERT_TRUE(def) << diag.text();
    BehaviourTypes types;
    registerGameBehaviours(types);
    KeptSound kept(*def, file);
    Runtime rt(*def, types, Services{});
    ASSERT_TRUE(rt.start(diag)) << diag.text();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rt.frame(Runtime::kFrame);
            kept.afterFrame(rt);
        }
    };
    std::string why;
    ASSERT_TRUE(rt.setSlider(rt.find("Fx"), -20, &why)) << why;
    frames(5);
    std::string message;
    EXPECT_FALSE(readSoundSettings(file, &message).effectsDb) << "not while the finger is down";
    frames(40);
    EXPECT_EQ(readSoundSettings(file, &message).effectsDb, -20.0f);

    rt.loadScene("S");
    frames(1);
    EXPECT_EQ(rt.mixerFloat("SEVol"), -20) << "the title keeps the player's volume";
    EXPECT_EQ(rt.sliderValue(rt.find("Fx")), -20);
    rt.call("EffectsOption.PushButtonMute", &why);
    frames(1);
    kept.flush();
    EXPECT_EQ(readSoundSettings(file, &message).muted, true) << "written at the end of play";
}

}  // namespace
}  // namespace se