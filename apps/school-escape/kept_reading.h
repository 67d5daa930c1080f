#pragma once
// The player's reading choices, the language and the text size, kept in the settings file the
// moment they are switched (from the settings panel, the terminal's `language`), so a phone app
// closed without warning starts next time as the player left it.

#include <filesystem>
#include <string>

#include "engine/runtime/runtime.h"

namespace se {

class KeptReading final : public RuntimeListener {
  public:
    explicit KeptReading(std::filesystem::path settingsFile) : file_(std::move(settingsFile)) {}
    void onLanguage(const std::string& language) override;
    void onLargeText(bool large) override;

  private:
    std::filesystem::path file_;
};

}  // namespace se
