#pragma once
// `school-escape explore`: walks every state a player can reach and reports dead ends.

#include <CLI/CLI.hpp>

#include "apps/school-escape/app_context.h"

namespace se {

void addExploreCommand(CLI::App& cli, AppContext& app);
// The command's exit status, or -1 when it was not the chosen one.
int runExploreCommand(AppContext& app);

}  // namespace se
