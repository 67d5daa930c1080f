// What a hostile or unlucky player hands the game's executable in place of a script, a content
// file or a settings file: numbers out of range, files that cannot be written, a directory or a
// FIFO, a huge line, nesting far deeper than any file needs, a comment left open. Each ends with
// one clear line and a non-zero exit, never a crash, a hang or a success. And SIGTERM or Ctrl-C
// end every front-end cleanly, the store flushed and the temporary saves removed.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/reliability/game_process.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Sets an environment variable for the games started while it lives (the tests start them one
// at a time, from one thread).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A script line, or a way of running one, that the game must refuse with one line.
struct ScriptFault {
    const char* name;
    // Writes what the game is given into `dir` and returns the arguments after the content's.
    std::function<std::vector<std::string>(const fs::path& dir)> make;
    const char* problem;  // a part of the error line
};

void PrintTo(const ScriptFault& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> scriptOf(const fs::path& dir, const std::string& text) {
    writeBytes(dir / "script.txt", text);
    return {"--save-dir", (dir / "save").string(), "script", "--quiet",
            (dir / "script.txt").string()};
}

const ScriptFault kScriptFaults[] = {
    // The seconds and frames were cast to an integer type they do not fit.
    {"WaitBeyondADay", [](const fs::path& d) { return scriptOf(d, "wait 1e20\n"); },
     "wait takes seconds from 0 to 86400"},
    {"FramesBeyondADay", [](const fs::path& d) { return scriptOf(d, "frames 1e20\n"); },
     "frames takes a whole number from 0 to 5184000"},
    {"SettleBeyondADay", [](const fs::path& d) { return scriptOf(d, "settle 1e20\n"); },
     "settle takes at most seconds"},
    {"DumpToAFullDisk", [](const fs::path& d) { return scriptOf(d, "dump /dev/full\n"); },
     "cannot write \"/dev/full\""},
    {"HugeLine",
     [](const fs::path& d) { return scriptOf(d, "say \"" + std::string(100000, 'x') + "\"\n"); },
     "script.txt:1: a line longer than 65536 bytes"},
    {"ScriptIsADirectory",
     [](const fs::path& d) {
         fs::create_directory(d / "script.txt");
         return std::vector<std::string>{"--save-dir", (d / "save").string(), "script",
                                         (d / "script.txt").string()};
     },
     "is not a regular file"},
    {"ScriptIsAFifo",
     [](const fs::path& d) {
         ::mkfifo((d / "script.txt").c_str(), 0600);
         return std::vector<std::string>{"--save-dir", (d / "save").string(), "script",
                                         (d / "script.txt").string()};
     },
     "is not a regular file"},
    {"LogFileOnAFullDisk",
     [](const fs::path& d) {
         std::vector<std::string> args = {"--log-file", "/dev/full"};
         for (auto& a : scriptOf(d, "store doesHaveChoke\n")) args.push_back(a);
         return args;
     },
     "cannot write the log file \"/dev/full\""},
};

class ScriptFaultTest : public ::testing::TestWithParam<ScriptFault> {};

TEST_P(ScriptFaultTest, EndsWithOneLineAndAnError) {
    TempDir dir;
    std::vector<std::string> args = storeOnlyContent();
    for (auto& a : GetParam().make(dir.path())) args.push_back(a);
    GameOutput run = runGame(args);
    ASSERT_TRUE(run.end.exited) << "died by signal " << run.end.signal;
    EXPECT_EQ(run.end.exitCode, 2) << run.err;
    EXPECT_TRUE(contains(run.err, GetParam().problem)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriptFaultTest, ::testing::ValuesIn(kScriptFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptOutput, OutputThatCannotBeWrittenIsAnError) {
    TempDir dir;
    std::vector<std::string> args = storeOnlyContent();
    for (auto& a : scriptOf(dir.path(), "say hello\n")) args.push_back(a);
    args.erase(std::find(args.begin(), args.end(), "--quiet"));
    GameProcess game({args, "/dev/full", dir.path() / "err", {}});
    GameEnd end = game.wait();
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 2);
    EXPECT_TRUE(contains(readBytes(dir.path() / "err"), "cannot write the script's output"));
}

// Content, settings and files nested, shaped or placed to break a reader.
struct FileFault {
    const char* name;
    // Writes the files into `dir` and returns the game's arguments.
    std::function<std::vector<std::string>(const fs::path& dir)> make;
    const char* problem;
};

void PrintTo(const FileFault& c, std::ostream* os) {
    *os << c.name;
}

std::string settingsFile() {
    return (fs::path(SE_SOURCE_DIR) / "content" / "settings.jsonc").string();
}

std::vector<std::string> checkContent(const fs::path& dir, const std::string& root) {
    writeBytes(dir / "root.jsonc", root);
    return {"--content", (dir / "root.jsonc").string(), "--settings", settingsFile(), "check"};
}

std::string nestedChildren(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    return R"({"scene": "School", "objects": [{"name": "cam", "camera": {"fov": 60}}, )" + open +
           R"({"name": "leaf"})" + close + "]}\n";
}

const FileFault kFileFaults[] = {
    {"ContentChildrenTenThousandDeep",
     [](const fs::path& d) { return checkContent(d, nestedChildren(10000)); },
     "root.jsonc:1: objects and arrays nested deeper than 100 levels"},
    {"CommentLeftOpen",
     [](const fs::path& d) {
         return checkContent(
             d, "{\n  \"scene\": \"School\",\n  /* the camera\n  \"objects\": []\n}\n");
     },
     "root.jsonc:3: a comment opened with /* is never closed"},
    {"ContentFileIsAFifo",
     [](const fs::path& d) {
         ::mkfifo((d / "root.jsonc").c_str(), 0600);
         return std::vector<std::string>{"--content", (d / "root.jsonc").string(), "--settings",
                                         settingsFile(), "check"};
     },
     "cannot read content file \"root.jsonc\""},
    {"SettingsHundredThousandDeep",
     [](const fs::path& d) {
         writeBytes(d / "settings.jsonc",
                    "{\"ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
         return std::vector<std::string>{"--content",
                                         (reliabilityDir() / "store_only.jsonc").string(),
                                         "--settings", (d / "settings.jsonc").string(), "check"};
     },
     "settings.jsonc:1: not valid JSON with comments: objects and arrays nested deeper than 100 "
     "levels"},
    {"SettingsIsAFifo",
     [](const fs::path& d) {
         ::mkfifo((d / "settings.jsonc").c_str(), 0600);
         return std::vector<std::string>{"--content",
                                         (reliabilityDir() / "store_only.jsonc").string(),
                                         "--settings", (d / "settings.jsonc").string(), "check"};
     },
     "cannot read the settings file: it is not a regular file"},
};

class FileFaultTest : public ::testing::TestWithParam<FileFault> {};

TEST_P(FileFaultTest, EndsWithOneClearLine) {
    TempDir dir;
    GameOutput run = runGame(GetParam().make(dir.path()));
    ASSERT_TRUE(run.end.exited) << "died by signal " << run.end.signal;
    EXPECT_EQ(run.end.exitCode, 2) << run.err;
    EXPECT_TRUE(contains(run.err, GetParam().problem)) << run.err.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileFaultTest, ::testing::ValuesIn(kFileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's own settings.json, read and written back on a language change.
struct PlayerSettingsFault {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const PlayerSettingsFault& c, std::ostream* os) {
    *os << c.name;
}

const PlayerSettingsFault kPlayerSettingsFaults[] = {
    {"HundredThousandArraysDeep",
     [](const fs::path& f) {
         writeBytes(f, "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
     }},
    {"Fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
};

class PlayerSettingsFaultTest : public ::testing::TestWithParam<PlayerSettingsFault> {};

TEST_P(PlayerSettingsFaultTest, LanguageChangeKeepsTheFileAsideAndStarts) {
    TempDir dir;
    const fs::path file = dir.path() / "school-escape" / "settings.json";
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    std::vector<std::string> args = storeOnlyContent();
    args.insert(args.end(), {"--save-dir", (dir.path() / "save").string(), "--language", "ja",
                             "play", "--front-end", "text"});
    GameOutput run = runGame(args);
    ASSERT_TRUE(run.end.exited) << "died by signal " << run.end.signal;
    EXPECT_EQ(run.end.exitCode, 0) << run.err;
    // What the player had is kept aside, and the language is kept in a new file.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file.native() + ".unreadable")));
    EXPECT_TRUE(contains(readBytes(file), "\"ja\""));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerSettingsFaultTest, ::testing::ValuesIn(kPlayerSettingsFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemporarySaves, ScriptAndCheckLeaveNoFolderBehind) {
    TempDir tmp, dir;
    ScopedEnv env("TMPDIR", tmp.path().string());
    std::vector<std::string> script = storeOnlyContent();
    for (auto& a : scriptOf(dir.path(), "store doesHaveChoke\n")) script.push_back(a);
    // Without --save-dir: a folder of its own under the temporary directory.
    script.erase(std::find(script.begin(), script.end(), "--save-dir"),
                 std::find(script.begin(), script.end(), "script"));
    std::vector<std::string> check = storeOnlyContent();
    check.push_back("check");
    for (const auto& args : {script, check}) {
        GameOutput run = runGame(args);
        ASSERT_TRUE(run.end.exited && run.end.exitCode == 0) << run.err;
        EXPECT_TRUE(fs::is_empty(tmp.path())) << args.back();
    }
}

// SIGTERM and Ctrl-C: the game ends its step, closes the session (the store checkpointed into
// the save file) and exits with 128 + the signal.
struct StopCase {
    const char* name;
    int signal;
    bool textFrontEnd;  // else a script
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

const StopCase kStops[] = {
    {"ScriptOnSigterm", SIGTERM, false},
    {"ScriptOnCtrlC", SIGINT, false},
    {"TextFrontEndOnSigterm", SIGTERM, true},
    {"TextFrontEndOnCtrlC", SIGINT, true},
};

// A save holding doesHaveChoke, made by a script run to its end.
void storeOneMilestone(const fs::path& save) {
    TempDir scratch;
    std::vector<std::string> args = storeOnlyContent();
    for (auto& a : scriptOf(scratch.path(), "store doesHaveChoke\n")) args.push_back(a);
    args[std::find(args.begin(), args.end(), "--save-dir") - args.begin() + 1] = save.string();
    GameOutput run = runGame(args);
    ASSERT_TRUE(run.end.exited && run.end.exitCode == 0) << run.err;
}

class StopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopTest, EndsCleanlyWithTheStoreFlushed) {
    TempDir dir;
    const fs::path save = dir.path() / "save", log = dir.path() / "log.txt";
    std::vector<std::string> args = storeOnlyContent();
    args.insert(args.end(), {"--save-dir", save.string(), "--log-file", log.string()});
    int input[2] = {-1, -1};
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    if (GetParam().textFrontEnd) {
        // A milestone first, then a player who types nothing more: stdin stays open.
        storeOneMilestone(save);
        ASSERT_EQ(::pipe(input), 0);
        args.insert(args.end(), {"play", "--front-end", "text"});
    } else {
        writeBytes(dir.path() / "script.txt", "store doesHaveChoke\nwait 86400\n");
        args.insert(args.end(), {"script", "--quiet", (dir.path() / "script.txt").string()});
    }
    const int readEnd = input[0], writeEnd = input[1];
    GameProcess game({args, dir.path() / "out", dir.path() / "err", [readEnd, writeEnd] {
                          if (readEnd >= 0) {
                              ::dup2(readEnd, STDIN_FILENO);
                              ::close(writeEnd);
                          }
                      }});
    if (readEnd >= 0) ::close(readEnd);
    // Waits until the game is running its loop: the script has logged its write, the text
    // front-end has asked for the first line.
    const std::string ready = GetParam().textFrontEnd ? "> " : "store: write 1";
    const fs::path watched = GetParam().textFrontEnd ? dir.path() / "out" : log;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!contains(readBytes(watched), ready) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    GameEnd end = game.stopWith(GetParam().signal);
    if (writeEnd >= 0) ::close(writeEnd);
    ASSERT_TRUE(end.exited) << "died by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 128 + GetParam().signal) << readBytes(dir.path() / "err");
    // The close checkpointed the journal into the save: the file alone holds the milestone.
    fs::create_directory(dir.path() / "file-alone");
    fs::copy_file(save / "progress.db", dir.path() / "file-alone" / "progress.db");
    RawDb raw(dir.path() / "file-alone" / "progress.db");
    EXPECT_EQ(raw.column("SELECT key FROM progress"), std::vector<std::string>{"doesHaveChoke"});
    EXPECT_FALSE(fs::exists(save / "progress.db-wal") && fs::file_size(save / "progress.db-wal"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StopTest, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se::test
