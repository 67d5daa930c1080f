#pragma once
// The player's own settings, kept between runs in the per-user config directory
// ($XDG_CONFIG_HOME/school-escape/settings.json, ~/.config/school-escape/ when unset): the
// language and the text size (both switched live in the settings panel), the effects volume and
// the mute. The light level and the music volume are not kept;
// they start from the scene's values every time, as the game has it.

#include <filesystem>
#include <optional>
#include <string>

namespace se {

std::filesystem::path playerSettingsPath();

// The saved language ("en" or "ja"); nothing when none is saved. A file that cannot be read is
// reported in `warning` and left as it is.
std::optional<std::string> readSavedLanguage(const std::filesystem::path& path,
                                             std::string* warning);

// Saves the language, keeping whatever else the file holds; a file that is not valid JSON is
// kept aside under a new name rather than overwritten.
bool saveLanguage(const std::filesystem::path& path, const std::string& language,
                  std::string* error);

// Large text or normal; nothing when none is saved. A value that is not true or false is
// reported in `warning` and left out.
std::optional<bool> readSavedLargeText(const std::filesystem::path& path, std::string* warning);
bool saveLargeText(const std::filesystem::path& path, bool large, std::string* error);

// The effects volume (decibels, as the sound panel's slider gives it) and the mute.
struct SoundSettings {
    std::optional<float> effectsDb;
    std::optional<bool> muted;
};

// What the file keeps of them; a value of the wrong kind is reported in `warning` and left out.
SoundSettings readSoundSettings(const std::filesystem::path& path, std::string* warning);
// Saves both, keeping whatever else the file holds, as `saveLanguage` does.
bool saveSoundSettings(const std::filesystem::path& path, float effectsDb, bool muted,
                       std::string* error);

}  // namespace se
