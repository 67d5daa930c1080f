// The player's language is kept between runs, and the file that keeps it is never lost.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/school-escape/player_settings.h"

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

}  // namespace
}  // namespace se
