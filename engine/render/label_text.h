#pragma once
// Which of an object's two labels the player reads: the one of the chosen language, else the
// other one rather than nothing.

#include <string>

#include "engine/content/scene_def.h"

namespace se {

inline const std::string& chosenLabel(const content::Label& label, const std::string& language) {
    if (language == "ja" && !label.ja.empty()) return label.ja;
    return label.en.empty() ? label.ja : label.en;
}

}  // namespace se
