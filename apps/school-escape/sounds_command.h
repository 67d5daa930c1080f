#pragma once
// `school-escape sounds --out DIR`: every sound of the scene as a WAV file, made as the game
// makes it, so that authors can listen and tests can measure: DIR/effects/<sound>.wav and
// DIR/music/<sound>.wav.

#include <CLI/CLI.hpp>

#include "apps/school-escape/app_context.h"

namespace se {

void addSoundsCommand(CLI::App& cli);
// The command's status when it was chosen; -1 when it was not.
int runSoundsCommand(AppContext& app);

// The file name of a sound: its name with anything but letters, digits, '.', '-' and '_' made
// '_', so that no name of the content can reach outside the folder.
std::string soundFileName(const std::string& soundName);

}  // namespace se
