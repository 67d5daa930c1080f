// Subcommands beyond the core ones: settings, the lint, and the front-ends' own commands.

#include "apps/school-escape/commands.h"

#include <iostream>

#if __has_include("apps/school-escape/lint.h")
#include "apps/school-escape/lint.h"
#define SE_HAVE_LINT 1
#endif

namespace se {

void addExtraCommands(CLI::App& cli, AppContext& app) { addFrontEndCommands(cli, app); }
int runExtraCommand(AppContext& app) { return runFrontEndCommand(app); }
void printExtraPaths(std::ostream& out, const AppContext& app) { printFrontEndPaths(out, app); }
bool loadSettings(AppContext&) { return true; }

int runLintCommand(AppContext& app) {
#ifdef SE_HAVE_LINT
    return runLint(*app.def, app.types, std::cout);
#else
    (void)app;
    std::cerr << "school-escape: the lint is not built yet\n";
    return 2;
#endif
}

}  // namespace se
