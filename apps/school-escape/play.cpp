// Playing the game: in a window when there is a display, else in the terminal; and the front-ends'
// own subcommand `screenshots` and paths.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "apps/school-escape/commands.h"
#include "apps/school-escape/kept_reading.h"
#include "apps/school-escape/kept_sound.h"
#include "apps/school-escape/player_settings.h"
#include "apps/school-escape/school_views.h"
#include "apps/school-escape/screenshot_tour.h"
#include "apps/school-escape/session_recording.h"
#include "apps/school-escape/text_frontend.h"
#include "engine/ads/simulated_ads.h"
#include "engine/audio/audio_output.h"
#include "engine/script/progress_file_desk.h"
#include "engine/window/gl_window.h"
#include "engine/window/play_window.h"

namespace se {

namespace {

// What the command line chose, kept from parsing to running.
struct FrontEndChoices {
    CLI::Option* language = nullptr;
    CLI::App* screenshots = nullptr;
    TourOptions tour;
    bool skipScenes = false;
    std::string record;  // where the session's taps are written as a script, if anywhere
};

FrontEndChoices& choices() {
    static FrontEndChoices c;
    return c;
}

// The language: the command line's choice is kept for next time; without one, the kept choice.
std::string chooseLanguage(const AppContext& app) {
    const auto path = playerSettingsPath();
    std::string message;
    if (choices().language && choices().language->count() > 0) {
        if (!saveLanguage(path, app.options.language, &message))
            std::cerr << "school-escape: the language is not kept: " << message << "\n";
        return app.options.language;
    }
    if (auto saved = readSavedLanguage(path, &message)) return *saved;
    if (!message.empty()) std::cerr << "school-escape: " << message << "; English it is\n";
    return app.options.language;
}

// Where the window's screenshot key puts its pictures: beside the saves.
std::filesystem::path screenshotDir(const AppContext& app) {
    return app.options.saveDir / "screenshots";
}

bool displayPresent() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* d = std::getenv(v); d && *d) return true;
    return false;
}

// The walkthrough, told as it plays: for a machine with neither a display nor a player at a
// terminal. It plays a new game on saves of its own, so a player's saved game is never touched.
std::filesystem::path walkthroughPath(const AppContext& app) {
    // Installed: <prefix>/share/school-escape/walkthrough.txt beside the content folder.
    const auto installed =
        app.options.contentRoot.parent_path().parent_path().parent_path() / "walkthrough.txt";
    std::error_code ec;
    if (std::filesystem::exists(installed, ec)) return installed;
    return std::filesystem::path(SE_SOURCE_SCRIPTS_DIR) / "walkthrough.txt";
}

int playHeadless(AppContext& app) {
    AppContext& headless = app;
    if (!app.options.saveDirGiven) headless.options.saveDir = makeTempSaveDir();
    std::cout
        << "No display and no terminal: the game plays its walkthrough and tells what happens.\n";
    return runScriptFile(headless, walkthroughPath(app), true);
}

}  // namespace

void addFrontEndCommands(CLI::App& cli, AppContext&) {
    FrontEndChoices& c = choices();
    try {
        c.language = cli.get_option("--language");
    } catch (const CLI::OptionNotFound&) {
        c.language = nullptr;
    }
    c.screenshots = cli.add_subcommand(
        "screenshots", "Render every viewpoint, the title, menus and ending to PNG files");
    c.screenshots->add_option("--out", c.tour.outDir,
                              "The folder for the pictures (default: ./screenshots)");
    c.screenshots
        ->add_option("--width", c.tour.width, "Width of each picture in pixels (default 540)")
        ->check(CLI::Range(90, 2160));
    c.screenshots->add_option("--clue-sheets", c.tour.clueSheetDir,
                              "Also write one sheet per lock, its views under its name, to DIR");
    // Both on the game itself and on `play`, so either way of starting it takes the flag.
    const char* skipHelp = "In the terminal, play timed scenes at once instead of in real time";
    cli.add_flag("--skip-scenes", c.skipScenes, skipHelp);
    const char* recordHelp = "Write the session's taps to FILE as a script that replays it";
    cli.add_option("--record", c.record, recordHelp);
    for (CLI::App* sub : cli.get_subcommands([](CLI::App* a) { return a->get_name() == "play"; })) {
        sub->add_flag("--skip-scenes", c.skipScenes, skipHelp);
        sub->add_option("--record", c.record, recordHelp);
    }
}

int runFrontEndCommand(AppContext& app) {
    if (choices().screenshots && *choices().screenshots)
        return runScreenshotTour(app, choices().tour);
    return -1;
}

void printFrontEndPaths(std::ostream& out, const AppContext& app) {
    out << "player settings: " << playerSettingsPath().string() << "\n"
        << "screenshots: " << screenshotDir(app).string() << "\n";
}

int runPlay(AppContext& app, const std::string& frontEnd) {
    // With no display and no player at a terminal (a pipe, a CI log), the game plays itself.
    if (frontEnd == "headless" ||
        (frontEnd == "auto" && !displayPresent() && !isatty(STDIN_FILENO)))
        return playHeadless(app);
    app.options.language = chooseLanguage(app);

    // The player's effects volume and mute are this run's starting values of the scene.
    content::SceneDef def = *app.def;
    {
        std::string warning;
        applyKeptSound(def, readSoundSettings(playerSettingsPath(), &warning));
        if (!warning.empty()) std::cerr << "school-escape: " << warning << "\n";
    }
    KeptSound kept(def, playerSettingsPath());

    // The sound outlives the session: behaviours may still play as the scene is taken down.
    SimulatedAds* ads = nullptr;
    quietSoundLibraries();
    AudioOutput audio(
        def, [](const std::string& line) { std::cerr << line << "\n"; },
        [&ads] { return ads && ads->fullScreen().has_value(); });
    SessionConfig config = app.sessionConfig();
    {
        std::string warning;
        config.largeText = readSavedLargeText(playerSettingsPath(), &warning).value_or(false);
        if (!warning.empty()) std::cerr << "school-escape: " << warning << "\n";
    }
    // Declared before the session: the store may still acknowledge a write as it closes.
    KeptReading reading(playerSettingsPath());
    SavedMark saved;
    std::optional<ProgressFileDesk> progressFiles;  // outlives the runtime that tells it
    Session session(def, app.types, config);
    if (!startSession(session, std::cout)) return 2;
    Runtime& rt = session.rt();
    ads = session.simulatedAds();
    rt.addListener(&reading);
    // The settings panel's export and import: a fixed file in the save folder.
    progressFiles.emplace(rt, session.store(), saveFolderProgressFiles(config.saveDir));
    rt.addListener(&*progressFiles);
    session.setOnSaved([&saved](std::string_view) { saved.acknowledged(); });
    std::ofstream recordFile;
    std::optional<SessionRecording> recording;
    if (!choices().record.empty()) {
        recordFile.open(choices().record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "school-escape: cannot record to " << choices().record << ": "
                      << std::strerror(errno) << "\n";
            return 2;
        }
        std::vector<std::string> startedFrom;
        for (const std::string& key : session.store().keys())
            if (session.store().read(key)) startedFrom.push_back(key);
        recording.emplace(rt, recordFile, app.options.seed, startedFrom);
        rt.addListener(&*recording);
    }

    int status = -1;
    if (frontEnd == "window" || (frontEnd == "auto" && displayPresent())) {
        GlWindow window;
        std::string error;
        if (window.open(WindowOptions{.fullscreen = app.options.fullscreen}, &error)) {
            if (audio.open()) rt.addListener(&audio);
            PlayWindowConfig pw;
            pw.keys = schoolKeyTargets(rt.def());
            pw.screenshotDir = screenshotDir(app);
            pw.afterFrame = [&] { kept.afterFrame(rt); };
            pw.saved = &saved;
            if (recording) pw.onAdTap = [&recording](bool closed) { recording->onAdTap(closed); };
            status = playInWindow(window, rt, ads, &audio, pw);
        } else if (frontEnd == "window") {
            std::cerr << "school-escape: no window: " << error << "\n";
            return 2;
        } else {
            std::cerr << "school-escape: no window (" << error << "); playing in the terminal\n";
        }
    }
    if (status < 0) {
        TextFrontEndConfig tc;
        tc.inventory = schoolInventory();
        tc.realTime = !choices().skipScenes;
        tc.afterFrame = [&] {
            audio.update(rt);
            kept.afterFrame(rt);
        };
        tc.echo = !isatty(STDIN_FILENO);
        tc.saved = &saved;
        if (recording) tc.onAdClosed = [&recording] { recording->onAdTap(true); };
        if (audio.open()) {
            rt.addListener(&audio);
            audio.startMusic();
        }
        quietSoundLibraries();
        auto in = stdinLines();
        TextFrontEnd text(rt, *in, std::cout, tc, ads);
        status = text.run();
    }
    kept.flush();
    if (recording) recording->finish();
    return status;
}

}  // namespace se
