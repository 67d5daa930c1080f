#pragma once
// Subcommands that live in files of their own (the front-ends, the lint, settings).

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

#include "apps/school-escape/app_context.h"

namespace se {

// Registers subcommands beyond the core ones; runExtraCommand runs the one that was chosen and
// returns its status, or -1 when none of them was.
void addExtraCommands(CLI::App& cli, AppContext& app);
int runExtraCommand(AppContext& app);
void printExtraPaths(std::ostream& out, const AppContext& app);
// Reads the settings of the build (ad identifiers); false after printing why it cannot.
bool loadSettings(AppContext& app);
std::filesystem::path settingsPath(const AppContext& app);
// `part`: "K/N" to check only that share of the viewpoints (lint.h), empty for the whole lint.
int runLintCommand(AppContext& app, const std::string& part);
// Plays the game with the chosen front-end ("auto" picks the window when there is a display).
int runPlay(AppContext& app, const std::string& frontEnd);

// The front-ends' own subcommands and paths (play.cpp and the files it uses).
void addFrontEndCommands(CLI::App& cli, AppContext& app);
int runFrontEndCommand(AppContext& app);
void printFrontEndPaths(std::ostream& out, const AppContext& app);

}  // namespace se
