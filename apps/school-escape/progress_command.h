#pragma once
// `school-escape export FILE` and `school-escape import FILE`: the saved progress of the save
// folder written to a file, or replaced by one (engine/store/progress_transfer.h).

#include <CLI/CLI.hpp>

#include "apps/school-escape/app_context.h"

namespace se {

void addProgressCommands(CLI::App& cli);
// The status of the chosen one, or -1 when neither was chosen.
int runProgressCommand(AppContext& app);

}  // namespace se
