// Random play on the real School content: a seeded player taps only what is tappable and the
// game's invariants are checked after every step (tests/reliability/player_invariants.h).
// SE_RANDOM_TAPS (default 20000) and SE_RANDOM_SEED (default 1) change the run; the
// `random_player` tool plays the long runs by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "engine/content/loader.h"
#include "tests/reliability/game_process.h"
#include "tests/reliability/random_player.h"

namespace se::test {
namespace {

namespace fs = std::filesystem;

TEST(RandomPlay, EveryInvariantHoldsAfterEveryTap) {
    PlayerOptions options;
    options.content = fs::path(SE_SOURCE_DIR) / "content" / "school" / "school.jsonc";
    options.settings = fs::path(SE_SOURCE_DIR) / "content" / "settings.jsonc";
    options.taps = envNumber("SE_RANDOM_TAPS", 20000);
    options.seed = envNumber("SE_RANDOM_SEED", 1);
    {
        // The School is written alongside; until it loads there is nothing to play (its own
        // tests report why).
        content::Diagnostics diag;
        if (!content::loadScene(options.content, diag)) {
            GTEST_SKIP() << "the School content does not load yet: " << diag.list().size()
                         << " problem(s)";
        }
    }
    PlayerResult result = playRandomly(options, std::cout);
    std::cout << summary(options, result.figures) << "\n";
    EXPECT_TRUE(result.ok) << result.failure;
}

}  // namespace
}  // namespace se::test
