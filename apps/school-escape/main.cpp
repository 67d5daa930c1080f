// school-escape: the game's executable. Without a subcommand it plays the game; the subcommands
// serve testers and content authors (scripts, content checks, the lint).

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "apps/school-escape/app_context.h"
#include "apps/school-escape/commands.h"
#include "engine/signals/stop_request.h"
#include "engine/store/save_dir.h"
#include "game/behaviours.h"

namespace {

// Declares the whole command line first, parses it once, copies the results into `app.options`,
// and only then loads anything. Status 2 stands for content, settings or a session that would not
// load; otherwise the chosen command's own status is returned.
int runGame(int argc, char** argv) {
    using namespace se;
    AppContext app;
    registerGameBehaviours(app.types);

    CLI::App cli{"A night in the school: an escape game.", "school-escape"};
    cli.set_version_flag("--version", std::string("school-escape ") + SE_VERSION);
    std::string contentRoot, saveDir, language = "en", logFile;
    cli.add_option("--content", contentRoot,
                   "The root content file (default: the installed content)");
    cli.add_option("--save-dir", saveDir, "Where saved progress is kept");
    cli.add_option("--language", language, "en or ja")->check(CLI::IsMember({"en", "ja"}));
    cli.add_option("--seed", app.options.seed, "Seed of the random source");
    cli.add_option("--log-file", logFile, "Also write the debug log to this file");
    std::string settingsFile;
    cli.add_option("--settings", settingsFile,
                   "The settings file of ad identifiers (default: beside the content)");
    // The `!` makes `--windowed` the negative of the same flag, so it stores false in
    // `fullscreen`. With neither given, the option keeps the value it already had.
    cli.add_flag("--fullscreen,!--windowed", app.options.fullscreen,
                 "Start full-screen or in a window");
    bool printPaths = false;
    cli.add_flag("--paths", printPaths,
                 "Print the resolved content, save and settings paths and exit");

    auto* play = cli.add_subcommand("play", "Play the game (the default)");
    std::string frontEnd = "auto";
    play->add_option("--front-end", frontEnd, "auto, window, text or headless")
        ->check(CLI::IsMember({"auto", "window", "text", "headless"}));

    auto* script = cli.add_subcommand("script", "Run a script of taps and expectations headless");
    std::string scriptFile;
    bool quiet = false;
    script->add_option("file", scriptFile, "The script")->required();
    script->add_flag("--quiet", quiet, "Print only failures");

    auto* check = cli.add_subcommand("check", "Load the content and report every problem");
    auto* lint = cli.add_subcommand("lint", "Check every viewpoint's buttons and hit boxes");
    std::string lintRoot;
    lint->add_option("root", lintRoot, "The root content file");
    std::string lintPart;
    lint->add_option("--part", lintPart,
                     "K/N: check only every N-th viewpoint from the K-th on (and, with K = 1, "
                     "what is not per viewpoint), so that N lints side by side check them all");
    // Must come after the options and subcommands above and before the parse: code that adds
    // commands may look up what is already declared, as `addFrontEndCommands` does with
    // `--language` and `play`.
    addExtraCommands(cli, app);

    // Returns from this function on a parse error and also for `--help` and `--version`, so
    // nothing below runs then. The bound variables hold the player's choices only from here on.
    CLI11_PARSE(cli, argc, argv);

    // A root given to `lint` itself wins over `--content`.
    if (!lintRoot.empty()) contentRoot = lintRoot;
    app.options.contentRoot =
        contentRoot.empty() ? findContentRoot(argv[0]) : std::filesystem::path(contentRoot);
    app.options.language = language;
    app.options.logFile = logFile;
    app.options.settingsFile = settingsFile;
    // Noted before the fallbacks below fill in `saveDir`, because afterwards a given folder and a
    // default one look alike. `playHeadless` needs the difference to choose a temporary folder.
    app.options.saveDirGiven = !saveDir.empty();
    // A `CLI::App` converts to true once the command line has named it, so `*script` asks whether
    // that subcommand was chosen.
    if (saveDir.empty() && (*script || *check)) {
        // A script or a content check never touches a player's saves unless it is told to.
        app.options.saveDir = makeTempSaveDir();
    } else {
        app.options.saveDir =
            saveDir.empty() ? defaultSaveDir("school-escape") : std::filesystem::path(saveDir);
    }
    // Comes before the loading, so the paths can be printed even when the content they point to
    // does not load.
    if (printPaths) {
        std::cout << "content: " << app.options.contentRoot.string() << "\n"
                  << "saves: " << app.options.saveDir.string() << "\n";
        printExtraPaths(std::cout, app);
        return 0;
    }
    if (!loadContent(app)) return 2;
    if (!loadSettings(app)) return 2;

    // Goes further than parsing: a session is started too, so content that loads but cannot start
    // also ends with status 2.
    if (*check) {
        Session session(*app.def, app.types, app.sessionConfig());
        if (!startSession(session, std::cerr)) return 2;
        std::cout << "content ok: " << app.def->objects.size() << " objects in "
                  << app.def->files.size() << " files\n";
        return 0;
    }
    if (*lint) return runLintCommand(app, lintPart);
    if (*script) return runScriptFile(app, scriptFile, !quiet);
    // A negative result means that no extra command was chosen; 0 is a command that succeeded,
    // hence the test for `>= 0`. Plain `school-escape` and `school-escape play` both fall through
    // to the last line.
    if (int handled = runExtraCommand(app); handled >= 0) return handled;
    return runPlay(app, frontEnd);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else, so that no library installs handlers of its own that nothing polls.
    se::installStopHandlers();
    // Held rather than returned at once, because a stop signal that came during the run replaces
    // it, even when the game ended with 0.
    const int status = runGame(argc, argv);
    // Every front-end has ended cleanly by now, its session closed and the store flushed.
    if (int signal = se::stopRequested()) return se::stopExitStatus(signal);
    return status;
}
