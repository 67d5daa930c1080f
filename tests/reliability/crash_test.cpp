// Saved progress survives the game being killed at any moment. The test starts the game's own
// executable on a script that writes many keys, kills it with SIGKILL at a random moment, starts
// it again on the same save and checks what the store holds against the game's write log: every
// write the log reported as completed is there, and nothing is there that the script did not
// write. The kill moments are spread over the whole run, so they land while the store is being
// opened or created, between and inside writes, during the checkpoint of a pause and during the
// close and reopen of a restart.
//
// SE_CRASH_KILLS (default 240) sets the number of kills, SE_CRASH_SEED the seed, SE_CRASH_SECONDS
// (default 60) a limit on the whole run. The figures are printed at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "tests/reliability/game_process.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::atomic<std::uint64_t> kills{0}, completedRuns{0}, checks{0}, acknowledged{0},
        inFlightKept{0}, inFlightDropped{0}, lost{0}, unwritten{0};
};

// One run's script: look at the save first (the dump), then write fresh keys, with pauses
// (checkpoint and sync) and restarts (close and reopen) among them.
struct RunScript {
    std::string text;
    std::vector<std::string> keys;  // in the order the script writes them
};

RunScript makeScript(int lane, int run, const fs::path& dump, std::mt19937_64& rng) {
    RunScript s;
    std::ostringstream text;
    text << "dump " << dump.string() << "\n";
    const int writes = std::uniform_int_distribution<int>(80, 200)(rng);
    std::uniform_int_distribution<int> roll(0, 99);
    for (int n = 0; n < writes; ++n) {
        s.keys.push_back("l" + std::to_string(lane) + "r" + std::to_string(run) + "k" +
                         std::to_string(n));
        text << "store " << s.keys.back() << "\n";
        const int r = roll(rng);
        if (r < 3) text << "pause\nresume\n";
        if (r == 3) text << "restart\n";
    }
    s.text = text.str();
    return s;
}

struct WriteLog {
    std::vector<std::string> keys;      // completed writes, in log order
    std::vector<std::string> problems;  // warnings and lines out of sequence
};

WriteLog readWriteLog(const fs::path& file) {
    WriteLog log;
    std::ifstream in(file);
    std::string line;
    std::uint64_t last = 0;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a last line without its newline was cut by the kill
        const std::string prefix = "info: store: write ";
        if (line.rfind(prefix, 0) != 0) {
            log.problems.push_back("unexpected log line: " + line);
            continue;
        }
        std::istringstream fields(line.substr(prefix.size()));
        std::uint64_t seq = 0;
        std::string key, equals, value;
        fields >> seq >> key >> equals >> value;
        // The number counts the writes since the store was opened; a restart opens it anew.
        if (seq != last + 1 && seq != 1)
            log.problems.push_back("write number out of order: " + line);
        if (equals != "=" || value != "true") log.problems.push_back("malformed: " + line);
        last = seq;
        log.keys.push_back(key);
    }
    return log;
}

// The keys of a dump the game wrote completely, or nothing when it was killed before.
std::optional<std::set<std::string>> readDump(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.contains("keys")) return std::nullopt;
    return dump["keys"].get<std::set<std::string>>();
}

// What the game wrote on stderr, less what a sanitizer says of its own work when the kill
// catches it at the exit of a sanitized build (a leak check that loses its threads). A
// sanitizer's error is never left out, and makes the game abort anyway.
std::string playerLines(const std::string& err, bool killed) {
    std::istringstream lines(err);
    std::string line, out;
    while (std::getline(lines, line)) {
        const bool sanitizerOwn =
            line.rfind("==", 0) == 0 && line.find("ERROR") == std::string::npos;
        if (!(killed && sanitizerOwn)) out += line + "\n";
    }
    return out;
}

// One save directory played, killed and started again, with its own model of the save.
class Lane {
  public:
    Lane(int index, std::uint64_t seed, const fs::path& root, Figures& figures)
        : index_(index),
          rng_(seed),
          dir_(root / ("lane" + std::to_string(index))),
          figures_(figures) {
        fs::create_directories(dir_ / "save");
    }

    // The first run is never killed: it shows the whole pipeline works and gives the length of a
    // run, over which the kill moments are then spread.
    void run(std::uint64_t kills, Clock::time_point deadline) {
        Clock::duration full = play(std::nullopt).ran;
        std::uniform_int_distribution<Clock::rep> moment(0, full.count() * 5 / 4);
        std::uint64_t killed = 0;
        while (killed < kills && Clock::now() < deadline && !failed()) {
            killed += play(Clock::duration(moment(rng_))).killed ? 1 : 0;
        }
        play(std::nullopt);  // the last check, of the state the last kill left
    }

  private:
    static bool failed() { return ::testing::Test::HasFailure(); }

    struct Played {
        Clock::duration ran;
        bool killed;
    };
    Played play(std::optional<Clock::duration> killAt) {
        const int run = runs_++;
        const std::string name = "run" + std::to_string(run);
        const fs::path dump = dir_ / (name + ".json"), log = dir_ / (name + ".log"),
                       err = dir_ / (name + ".err"), script = dir_ / (name + ".txt");
        RunScript s = makeScript(index_, run, dump, rng_);
        std::ofstream(script) << s.text;

        std::vector<std::string> args = storeOnlyContent();
        args.insert(args.end(), {"--save-dir", (dir_ / "save").string(), "--log-file", log.string(),
                                 "script", "--quiet", script.string()});
        GameProcess game({args, {}, err, {}});
        GameEnd end = killAt ? game.killAfter(*killAt) : game.wait();
        const std::string where = "lane " + std::to_string(index_) + " " + name;
        if (end.exited) {
            EXPECT_EQ(end.exitCode, 0) << where << ": " << readBytes(err);
            figures_.completedRuns++;
        } else {
            EXPECT_EQ(end.signal, SIGKILL) << where << " died by another signal";
            figures_.kills++;
        }
        // The game tells the player about a save it cannot use on stderr; it never should here.
        EXPECT_EQ(playerLines(readBytes(err), !end.exited), "") << where;
        for (const auto& entry : fs::directory_iterator(dir_ / "save")) {
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
                << where << " set the save aside as " << entry.path();
        }

        auto found = readDump(dump);
        if (found) check(*found, where);
        WriteLog written = readWriteLog(log);
        for (const auto& problem : written.problems) ADD_FAILURE() << where << ": " << problem;
        // Writes happen one after another, so the completed ones are the first of the script's.
        const bool prefix = written.keys.size() <= s.keys.size() &&
                            std::equal(written.keys.begin(), written.keys.end(), s.keys.begin());
        EXPECT_TRUE(prefix) << where << ": the log does not follow the script";
        EXPECT_TRUE(found || written.keys.empty()) << where << ": wrote before its dump";
        acknowledged_.insert(written.keys.begin(), written.keys.end());
        figures_.acknowledged += written.keys.size();
        if (end.exited) {
            EXPECT_EQ(written.keys.size(), s.keys.size()) << where;
        } else if (found && written.keys.size() < s.keys.size()) {
            // The write the kill interrupted may or may not have reached the file.
            inFlight_.insert(s.keys[written.keys.size()]);
        }
        return {end.ran, !end.exited};
    }

    // What the game found at start-up against what it had reported: nothing lost, nothing extra.
    void check(const std::set<std::string>& found, const std::string& where) {
        figures_.checks++;
        for (const auto& key : acknowledged_) {
            if (!found.count(key)) {
                figures_.lost++;
                ADD_FAILURE() << where << ": lost \"" << key << "\", whose write had completed";
            }
        }
        for (const auto& key : found) {
            if (acknowledged_.count(key)) continue;
            if (inFlight_.count(key)) {
                figures_.inFlightKept++;
                continue;
            }
            figures_.unwritten++;
            ADD_FAILURE() << where << ": holds \"" << key << "\", which was never written";
        }
        figures_.inFlightDropped += inFlight_.size();
        for (const auto& key : inFlight_) figures_.inFlightDropped -= found.count(key);
        // From now on the save must keep exactly what it holds.
        acknowledged_ = found;
        inFlight_.clear();
    }

    int index_;
    std::mt19937_64 rng_;
    fs::path dir_;
    Figures& figures_;
    int runs_ = 0;
    std::set<std::string> acknowledged_, inFlight_;
};

TEST(CrashSafety, NothingAcknowledgedIsLostWhenTheGameIsKilled) {
    const std::uint64_t kills = envNumber("SE_CRASH_KILLS", 240);
    const std::uint64_t seed = envNumber("SE_CRASH_SEED", 1);
    const auto deadline = Clock::now() + std::chrono::seconds(envNumber("SE_CRASH_SECONDS", 60));
    // Several save directories at once: more kills in the time, and the disk is busy as on a
    // phone that runs other apps.
    constexpr int kLanes = 4;
    TempDir root;
    Figures figures;
    std::vector<std::thread> lanes;
    const auto began = Clock::now();
    for (int n = 0; n < kLanes; ++n) {
        lanes.emplace_back([&, n] {
            Lane lane(n, seed * 1000 + static_cast<std::uint64_t>(n), root.path(), figures);
            lane.run((kills + kLanes - 1) / kLanes, deadline);
        });
    }
    for (auto& t : lanes) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    std::cout << "crash test (seed " << seed << "): " << figures.kills << " kills, "
              << figures.completedRuns << " runs to the end, " << figures.checks
              << " restarts checked, " << figures.acknowledged << " completed writes, "
              << figures.inFlightKept << " interrupted writes found stored and "
              << figures.inFlightDropped << " not, " << figures.lost << " lost, "
              << figures.unwritten << " never written, in " << seconds << " s\n";
    EXPECT_GT(figures.checks, 0u);
    if (Clock::now() >= deadline) {
        std::cout << "crash test: stopped at the time limit of SE_CRASH_SECONDS\n";
    }
}

}  // namespace
}  // namespace se::test
