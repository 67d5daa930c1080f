#pragma once
// A seeded player that taps only what is tappable, on the real content, and checks the game's
// invariants after every step. Each run plays on a new save, with random restarts (the app
// closed and opened again) and continues; a failing run is written out as a script that the
// game's `script` subcommand replays step for step.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace se::test {

struct PlayerOptions {
    std::filesystem::path content;   // the root content file
    std::filesystem::path settings;  // the settings file (ad identifiers, simulated ads)
    std::uint64_t seed = 1;
    std::uint64_t taps = 20000;  // over all runs
    // Where a failing run's script is written (the temporary directory when empty).
    std::filesystem::path replayDir;
};

struct PlayerFigures {
    std::uint64_t taps = 0, sliderMoves = 0, frames = 0, runs = 0, restarts = 0, continues = 0,
                  resets = 0, mostKeys = 0, warnings = 0;
};

struct PlayerResult {
    bool ok = true;
    std::string failure;  // the broken invariant, the step and the seed of the run
    std::filesystem::path replay;
    PlayerFigures figures;
};

// The figures in one line, for the test's and the tool's output.
std::string summary(const PlayerOptions& options, const PlayerFigures& figures);

// Plays until `taps` taps were made or an invariant broke. Progress lines go to `progress`.
PlayerResult playRandomly(const PlayerOptions& options, std::ostream& progress);

}  // namespace se::test
