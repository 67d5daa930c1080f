#pragma once
// Where the game keeps its saved progress when the command line does not say otherwise.

#include <filesystem>
#include <string_view>

namespace se {

// $XDG_DATA_HOME/<game> when that variable holds an absolute path, otherwise
// $HOME/.local/share/<game> (the home directory falls back to the password database when $HOME is
// unset or relative). Returns an empty path when no home directory can be found at all; opening a
// store there gives the in-memory fallback, which tells the player, instead of scattering a save
// into whatever the current directory happens to be.
std::filesystem::path defaultSaveDir(std::string_view game);

}  // namespace se
