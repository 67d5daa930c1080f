// Subcommands beyond the core ones: settings, the lint, the sounds, and the front-ends' own
// commands.

#include "apps/school-escape/commands.h"

#include <algorithm>
#include <iostream>

#include "apps/school-escape/explore_command.h"
#include "apps/school-escape/progress_command.h"
#include "apps/school-escape/sounds_command.h"
#include "engine/settings/settings.h"

#if __has_include("apps/school-escape/lint.h")
#include "apps/school-escape/lint.h"
#include "apps/school-escape/lint_picture.h"
// Set only when the lint's header is found at compile time; without it runLintCommand still links,
// but prints a message and returns 2.
#define SE_HAVE_LINT 1
#endif

namespace se {

// Must run before the command line is parsed, since the run functions below depend on what is
// registered here.
void addExtraCommands(CLI::App& cli, AppContext& app) {
    addFrontEndCommands(cli, app);
    addExploreCommand(cli, app);
    addSoundsCommand(cli);
    addProgressCommands(cli);
}
// Each runner returns -1 when its command was not chosen, so the first status of 0 or more ends
// the search. The front-ends come last and their result is returned as it is, which makes their -1
// the answer for all.
int runExtraCommand(AppContext& app) {
    if (int status = runExploreCommand(app); status >= 0) return status;
    if (int status = runSoundsCommand(app); status >= 0) return status;
    if (int status = runProgressCommand(app); status >= 0) return status;
    return runFrontEndCommand(app);
}
void printExtraPaths(std::ostream& out, const AppContext& app) {
    out << "settings: " << settingsPath(app).string() << "\n";
    printFrontEndPaths(out, app);
}
std::filesystem::path settingsPath(const AppContext& app) {
    // A file named in the options wins over the one derived from the content root.
    if (!app.options.settingsFile.empty()) return app.options.settingsFile;
    // content/settings.jsonc, beside the folder of the scene.
    return app.options.contentRoot.parent_path().parent_path() / "settings.jsonc";
}

// The options change only after a successful read; on failure they keep what they held.
bool loadSettings(AppContext& app) {
    std::string error;
    auto settings = readSettingsFile(settingsPath(app), &error);
    if (!settings) {
        std::cerr << "school-escape: " << error << "\n";
        return false;
    }
    app.options.settings = settings->values;
    app.options.simulatedAds = settings->simulatedAds;
    return true;
}

int runLintCommand(AppContext& app, const std::string& partText) {
#ifdef SE_HAVE_LINT
    // An empty text leaves the default part, the whole lint; a text that does not parse ends with
    // 2 before any check runs.
    LintPart part;
    if (!partText.empty()) {
        std::string error;
        auto parsed = parseLintPart(partText, &error);
        if (!parsed) {
            std::cerr << "school-escape: lint: " << error << "\n";
            return 2;
        }
        part = *parsed;
    }
    // The walks and the strings are quick: the first part checks them for all.
    const int behaviour = part.first() ? runLint(*app.def, app.types, std::cout) : 0;
    // Runs even when the first check found something, so one run prints both sets of findings.
    const int pictures = runPictureLint(app, std::cout, part);
    // The worse status wins: 0 and 1 give 1.
    return std::max(behaviour, pictures);
#else
    (void)app;
    (void)partText;
    std::cerr << "school-escape: the lint is not built yet\n";
    return 2;
#endif
}

}  // namespace se
