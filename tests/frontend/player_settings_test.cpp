// The player's language, effects volume and mute are kept between runs, and the file that keeps
// them is never lost.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/school-escape/kept_sound.h"
#include "apps/school-escape/player_settings.h"
#include "engine/content/loader.h"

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

}  // namespace
}  // namespace se