#pragma once
// Runs the game's own executable as a child process, the way a player's phone would: to the end,
// or killed with SIGKILL at a chosen moment. Output goes to files so that whatever the game wrote
// before it died can still be read.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace se::test {

// A whole number from the environment (longer runs by hand), or `fallback`.
std::uint64_t envNumber(const char* name, std::uint64_t fallback);

// The game's executable and this folder, as the build placed them.
std::filesystem::path gameExecutable();
std::filesystem::path reliabilityDir();
// The options that start the game on this folder's smallest content (a scene with a camera and
// nothing else) with the shipped settings.
std::vector<std::string> storeOnlyContent();

struct GameLaunch {
    std::vector<std::string> args;  // after the executable's name
    std::filesystem::path out;      // stdout goes here (truncated), /dev/null when empty
    std::filesystem::path err;      // stderr likewise
    // Runs in the child between fork and exec; only async-signal-safe calls (setrlimit, signal).
    std::function<void()> inChild;
};

struct GameEnd {
    bool exited = false;  // ended by itself; exitCode is its status
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, when it did not exit
    std::chrono::steady_clock::duration ran{};
};

class GameProcess {
  public:
    explicit GameProcess(const GameLaunch& launch);
    ~GameProcess();  // kills and reaps a child that is still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the game to end by itself.
    GameEnd wait();
    // Kills it with SIGKILL after `delay` from its start, unless it ended before.
    GameEnd killAfter(std::chrono::steady_clock::duration delay);
    // Sends `signal` (SIGTERM, SIGINT) and waits for the game to end.
    GameEnd stopWith(int signal);

  private:
    GameEnd reap();

    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
};

// Runs the game to its end and returns how it ended, with its stdout and stderr.
struct GameOutput {
    GameEnd end;
    std::string out, err;
};
GameOutput runGame(const std::vector<std::string>& args, std::function<void()> inChild = {});

}  // namespace se::test
