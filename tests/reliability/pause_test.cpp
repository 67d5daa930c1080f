// When the app goes to the background (Runtime::setPaused(true), the script's `pause`), the store
// moves its journal into the save file and syncs it, so that the file alone holds every milestone
// and a power loss while the game sleeps loses nothing. The game is killed while it sleeps and
// only progress.db is looked at, as if the journal beside it had never reached the disk.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "tests/reliability/game_process.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

struct PauseCase {
    const char* name;
    const char* beforeSleep;                  // script lines after the writes
    std::vector<std::string> inTheFileAlone;  // keys progress.db holds without its journal
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

const PauseCase kPauseCases[] = {
    {"Paused", "pause\n", {"doesHaveChoke", "doesHaveRed"}},
    // Without the pause the writes are safe in the journal only: the case shows that the check
    // would see a pause that did nothing.
    {"NotPaused", "", {}},
};

class PauseSyncsTheSave : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseSyncsTheSave, TheFileAloneHoldsEveryMilestone) {
    TempDir dir;
    const fs::path save = dir.path() / "save", dump = dir.path() / "dump.json",
                   script = dir.path() / "script.txt";
    // The dump tells the test that the lines before it have run; the long wait is the game
    // asleep in the background until it is killed.
    writeBytes(script, std::string("store doesHaveChoke\nstore doesHaveRed\n") +
                           GetParam().beforeSleep + "dump " + dump.string() + "\nwait 86400\n");
    std::vector<std::string> args = storeOnlyContent();
    args.insert(args.end(), {"--save-dir", save.string(), "script", "--quiet", script.string()});
    GameProcess game({args, {}, {}, {}});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream in(dump);
        if (in && !nlohmann::json::parse(in, nullptr, false).is_discarded()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GameEnd end = game.killAfter({});
    ASSERT_FALSE(end.exited) << "the game ended before it was killed";

    fs::create_directory(dir.path() / "file-alone");
    fs::copy_file(save / "progress.db", dir.path() / "file-alone" / "progress.db");
    RawDb raw(dir.path() / "file-alone" / "progress.db");
    EXPECT_EQ(raw.column("SELECT key FROM progress ORDER BY key"), GetParam().inTheFileAlone);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseSyncsTheSave, ::testing::ValuesIn(kPauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se::test
