// random_player: the seeded random player of tests/reliability for long runs by hand.
//
//   random_player [--taps N] [--seed S] [--content FILE] [--settings FILE] [--replay-dir DIR]
//
// Plays N taps (default 1000000) on the School content and prints the figures; on a broken
// invariant it prints it, writes the failing run as a script and exits 1.

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tests/reliability/random_player.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    se::test::PlayerOptions options;
    options.content = fs::path(SE_SOURCE_DIR) / "content" / "school" / "school.jsonc";
    options.settings = fs::path(SE_SOURCE_DIR) / "content" / "settings.jsonc";
    options.taps = 1000000;
    for (int n = 1; n + 1 < argc; n += 2) {
        const std::string option = argv[n], value = argv[n + 1];
        if (option == "--taps") {
            options.taps = std::strtoull(value.c_str(), nullptr, 10);
        } else if (option == "--seed") {
            options.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (option == "--content") {
            options.content = value;
        } else if (option == "--settings") {
            options.settings = value;
        } else if (option == "--replay-dir") {
            options.replayDir = value;
        } else {
            std::cerr << "random_player: unknown option " << option << "\n";
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::cerr << "random_player: every option takes a value\n";
        return 2;
    }
    se::test::PlayerResult result = se::test::playRandomly(options, std::cout);
    std::cout << se::test::summary(options, result.figures) << "\n";
    if (!result.ok) {
        std::cout << "random play failed: " << result.failure << "\n";
        return 1;
    }
    return 0;
}
