#pragma once
// What every subcommand of the game's executable gets: the loaded content, the behaviour types,
// and the player's or tester's choices from the command line.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/scene_def.h"
#include "engine/script/session.h"
#include "platform/behaviour_types.h"

namespace se {

struct AppOptions {
    std::filesystem::path contentRoot;  // the root content file
    std::filesystem::path saveDir;      // resolved
    bool saveDirGiven = false;
    std::string language = "en";
    std::uint64_t seed = 1;
    bool fullscreen = false;
    std::filesystem::path logFile;
    std::filesystem::path settingsFile;           // empty: the one beside the content
    std::map<std::string, std::string> settings;  // ad identifiers and the like
    std::optional<SimulatedAdsSettings> simulatedAds;
};

struct AppContext {
    AppOptions options;
    BehaviourTypes types;
    std::unique_ptr<content::SceneDef> def;
    SessionConfig sessionConfig() const;
};

// Finds the content next to an installed game, beside the executable, or in the source tree of a
// developer build, in that order; `--content` overrides all of them.
std::filesystem::path findContentRoot(const char* argv0);

// Loads and checks the content; prints every problem and returns false when there is any.
bool loadContent(AppContext& app);

// Starts a session: false after printing every content problem; the store's one-line notice to
// the player, if any, goes to `notices`.
bool startSession(Session& session, std::ostream& notices);

// A new empty folder for saves, for runs that must never touch the player's own.
std::filesystem::path makeTempSaveDir();

// Runs a script file headless on a session of its own; its exit status (docs/scripts.md).
int runScriptFile(const AppContext& app, const std::filesystem::path& file, bool narrate);

}  // namespace se
