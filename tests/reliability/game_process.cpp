/*
 * Starts the game as a child process with fork and exec, its output sent to files, and turns its
 * wait status into a GameEnd. Each way of ending it goes through one reaping step, which also
 * tells the destructor that no child is left to kill. A game takes exactly one wait, kill or stop
 * call, since its process id is gone afterwards. An executable that cannot be started shows up as
 * exit code 127.
 */
#include "tests/reliability/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace se::test {

namespace fs = std::filesystem;

// Unset or empty gives the fallback; text that does not start with a number gives 0, and "12x"
// gives 12.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0' ? fallback : std::strtoull(value, nullptr, 10);
}

fs::path gameExecutable() {
    return SE_GAME_EXE;
}

fs::path reliabilityDir() {
    return SE_RELIABILITY_DIR;
}

std::vector<std::string> storeOnlyContent() {
    return {"--content", (reliabilityDir() / "store_only.jsonc").string(), "--settings",
            (fs::path(SE_SOURCE_DIR) / "content" / "settings.jsonc").string()};
}

namespace {

// Close-on-exec keeps these descriptors out of games that other threads fork meanwhile; the copies
// dup2 makes lack the flag, so they survive the exec.
int openOutput(const fs::path& path) {
    const char* name = path.empty() ? "/dev/null" : path.c_str();
    return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

GameProcess::GameProcess(const GameLaunch& launch) {
    // Everything the child needs is prepared before the fork: a test may run several games from
    // several threads, and the child of a threaded parent may only make async-signal-safe calls.
    const std::string exe = gameExecutable().string();
    std::vector<std::string> args = launch.args;
    args.insert(args.begin(), exe);
    std::vector<char*> argv;
    // The pointers refer into args, which must not change from here to the exec.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out = openOutput(launch.out), err = openOutput(launch.err);
    if (out < 0 || err < 0) throw std::runtime_error("cannot open the game's output files");

    started_ = std::chrono::steady_clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, STDIN_FILENO);
        // Runs after stdin is redirected, so a test can put its own pipe there.
        if (launch.inChild) launch.inChild();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    if (pid_ < 0) throw std::runtime_error("cannot fork the game");
}

GameProcess::~GameProcess() {
    // A reaped id is -1 here: killing that would signal every process we may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap();
    }
}

GameEnd GameProcess::reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    GameEnd end;
    end.ran = std::chrono::steady_clock::now() - started_;
    end.exited = WIFEXITED(status);
    // Exit 0 gives exitCode 0 and signal 0; a SIGKILL gives exitCode -1 and signal 9.
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

GameEnd GameProcess::wait() {
    return reap();
}

GameEnd GameProcess::killAfter(std::chrono::steady_clock::duration delay) {
    // Counted from the start, not from this call; a moment already past kills at once.
    std::this_thread::sleep_until(started_ + delay);
    // A child that has already ended is a zombie until reaped: the kill then does nothing, and
    // the status tells that it exited by itself.
    ::kill(pid_, SIGKILL);
    return reap();
}

GameEnd GameProcess::stopWith(int signal) {
    ::kill(pid_, signal);
    return reap();
}

GameOutput runGame(const std::vector<std::string>& args, std::function<void()> inChild) {
    char pattern[] = "/tmp/se-game-output-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path dir = pattern;
    GameOutput result;
    {
        GameProcess game({args, dir / "out", dir / "err", std::move(inChild)});
        result.end = game.wait();
    }
    result.out = slurp(dir / "out");
    result.err = slurp(dir / "err");
    // With an error code, a failed clean-up does not throw and lose the result.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}

}  // namespace se::test
