// What the game's own executable does with a save it cannot use: it tells the player in one line,
// keeps the bad file aside, goes on playing, never crashes, and never loses what was stored
// before. The store's own tests cover every kind of bad file in detail; these run the whole game
// on a few of each family, and on a real full disk (a small tmpfs), which only the game's
// executable meets as a player would.

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "tests/reliability/game_process.h"
#include "tests/store/store_test_support.h"

namespace se::test {
namespace {

const char* kUnreadable =
    "Your saved progress could not be read; it was kept as progress.db.broken-1 and a new save "
    "was started.";
const char* kCannotSave =
    "Your progress cannot be saved on this device, so it will be kept only until the game is "
    "closed.";
const char* kCannotSaveNow =
    "Your progress cannot be saved on this device right now; what was saved before is loaded, "
    "and new progress will be kept only until the game is closed.";
const char* kNotSaving =
    "Your progress is not being saved right now (the device is full or cannot be written); the "
    "game keeps it and keeps trying.";
// Said as the game closes when what the script stored never reached a file.
const std::string kLostTwo =
    "\n2 step(s) of your progress could not be saved and are lost now that the game closes.";

// Plays a script on the store-only content and returns how the game ended; the script's dump
// and the log go to `scratch`, which is never the save directory (that may be full or read-only).
GameOutput play(const fs::path& saveDir, const fs::path& scratch, const std::string& script) {
    writeBytes(scratch / "script.txt", script);
    std::vector<std::string> args = storeOnlyContent();
    args.insert(args.end(),
                {"--save-dir", saveDir.string(), "--log-file", (scratch / "log.txt").string(),
                 "script", "--quiet", (scratch / "script.txt").string()});
    std::error_code ec;
    fs::remove(scratch / "log.txt", ec);
    return runGame(args);
}

std::vector<std::string> keysAtStart(const fs::path& saveDir, const fs::path& scratch) {
    GameOutput run = play(saveDir, scratch, "dump " + (scratch / "dump.json").string() + "\n");
    EXPECT_TRUE(run.end.exited && run.end.exitCode == 0) << run.err;
    std::ifstream in(scratch / "dump.json");
    return nlohmann::json::parse(in)["keys"].get<std::vector<std::string>>();
}

// A save of the game's own making, closed cleanly.
void makeGoodSave(const fs::path& saveDir, const fs::path& scratch) {
    GameOutput run = play(saveDir, scratch, "store doesHaveChoke\nstore doesHaveRed\n");
    ASSERT_TRUE(run.end.exited && run.end.exitCode == 0) << run.err;
}

// A tmpfs of 256 KiB, unmounted at the end of the test. Mounting needs root; where it is refused
// the full-disk cases skip (the store's tests inject write failures instead).
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=256k,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

    // Fills the disk up to `leave` free bytes.
    void fill(std::uint64_t leave) {
        struct statvfs st {};
        ASSERT_EQ(::statvfs(where_.c_str(), &st), 0);
        const std::uint64_t free = static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
        ASSERT_GT(free, leave);
        writeBytes(where_ / "filler", std::string(free - leave, '\0'));
    }
    void empty() { fs::remove(where_ / "filler"); }

  private:
    fs::path where_;
    bool mounted_ = false;
};

// Where a case's save directory is, what holds it for the test (a mounted disk), and how its
// condition (a read-only directory, a full disk) goes away once the game has run.
struct SaveSetup {
    fs::path saveDir;
    std::shared_ptr<void> hold;
    std::function<void()> release;
    std::string skip;  // why the case cannot be made here
};

struct BadSaveCase {
    const char* name;
    std::function<SaveSetup(const fs::path& root, const fs::path& scratch)> make;
    std::string notice;                   // the lines the player is told, or "" for none
    std::vector<std::string> seen;        // the keys the game starts with
    bool keptAside;                       // the file found is kept as progress.db.broken-1
    std::vector<std::string> after;       // the keys of the next start, the condition gone
    std::vector<std::string> loggedOnce;  // warnings the log must hold exactly once each
};

void PrintTo(const BadSaveCase& c, std::ostream* os) {
    *os << c.name;
}

SaveSetup plainDir(const fs::path& root) {
    fs::create_directories(root / "save");
    return {root / "save", nullptr, {}, ""};
}

SaveSetup withFile(const fs::path& root, const std::string& bytes) {
    SaveSetup s = plainDir(root);
    writeBytes(s.saveDir / "progress.db", bytes);
    return s;
}

// A small disk that holds a good save (when asked) and is then filled up to `leave` bytes.
SaveSetup fullDisk(const fs::path& root, const fs::path& scratch, bool save, std::uint64_t leave) {
    auto disk = std::make_shared<SmallDisk>(root / "disk");
    if (!disk->mounted()) return {{}, nullptr, {}, "cannot mount a small tmpfs here (needs root)"};
    SaveSetup s{root / "disk" / "save", disk, [disk] { disk->empty(); }, ""};
    if (save) makeGoodSave(s.saveDir, scratch);
    disk->fill(leave);
    return s;
}

// The SQLite index beside a save takes 32 KiB; a commit to the journal needs two more pages.
constexpr std::uint64_t kRoomForTheIndexOnly = 9 * 4096;

const std::vector<std::string> kBefore = {"doesHaveChoke", "doesHaveRed"};
const std::vector<std::string> kPlayed = {"doesHaveSoul", "doesHaveStart"};

const BadSaveCase kBadSaveCases[] = {
    {"GarbageBytes",
     [](const fs::path& root, const fs::path&) {
         std::string bytes;
         for (int n = 0; n < 5000; ++n) bytes.push_back(static_cast<char>((n * 7919) % 251));
         return withFile(root, bytes);
     },
     kUnreadable,
     {},
     true,
     kPlayed,
     {}},
    {"TruncatedSave",
     [](const fs::path& root, const fs::path& scratch) {
         SaveSetup s = plainDir(root);
         makeGoodSave(s.saveDir, scratch);
         fs::resize_file(s.saveDir / "progress.db", 6000);
         return s;
     },
     kUnreadable,
     {},
     true,
     kPlayed,
     {}},
    {"SqliteFileWithAnotherSchema",
     [](const fs::path& root, const fs::path&) {
         SaveSetup s = plainDir(root);
         RawDb raw(s.saveDir / "progress.db");
         raw.exec(
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores "
             "VALUES('ann', 3)");
         return s;
     },
     kUnreadable,
     {},
     true,
     kPlayed,
     {}},
    // A crash between creating the file and its first transaction leaves an empty file, which
    // holds no progress: it is used as a new save, without alarming the player.
    {"EmptyFile",
     [](const fs::path& root, const fs::path&) { return withFile(root, ""); },
     "",
     {},
     false,
     kPlayed,
     {}},
    {"DirectoryWhereTheFileShouldBe",
     [](const fs::path& root, const fs::path&) {
         SaveSetup s = plainDir(root);
         fs::create_directory(s.saveDir / "progress.db");
         writeBytes(s.saveDir / "progress.db" / "note", "someone else's");
         return s;
     },
     kCannotSave + kLostTwo,
     {},
     false,
     {},
     {}},
    {"ReadOnlySaveDirectory",
     [](const fs::path& root, const fs::path& scratch) {
         SaveSetup s = plainDir(root);
         makeGoodSave(s.saveDir, scratch);
         auto guard = std::make_shared<std::unique_ptr<ReadOnlyDir>>(
             std::make_unique<ReadOnlyDir>(s.saveDir));
         if (!(*guard)->engaged()) s.skip = "cannot make a directory read-only here";
         s.hold = guard;
         s.release = [guard] { guard->reset(); };
         return s;
     },
     kCannotSaveNow + kLostTwo,
     kBefore,
     false,
     kBefore,
     {}},
    {"FullDiskBeforeTheFirstSave",
     [](const fs::path& root, const fs::path& scratch) {
         return fullDisk(root, scratch, false, 0);
     },
     kCannotSave + kLostTwo,
     {},
     false,
     {},
     {}},
    {"FullDiskUnderASave",
     [](const fs::path& root, const fs::path& scratch) { return fullDisk(root, scratch, true, 0); },
     kCannotSaveNow + kLostTwo,
     kBefore,
     false,
     kBefore,
     {}},
    // The disk fills up while the game runs: the save opens, the writes fail and are kept; the
    // player is told once and again at close, and the log names what could not be saved.
    {"DiskFillsUpDuringPlay",
     [](const fs::path& root, const fs::path& scratch) {
         return fullDisk(root, scratch, true, kRoomForTheIndexOnly);
     },
     kNotSaving + kLostTwo,
     kBefore,
     false,
     kBefore,
     // The last line comes from the store's close, after the runtime is gone.
     {"could not save \"doesHaveStart\"",
      "2 change(s) could not be saved before closing: doesHaveSoul doesHaveStart"}},
};

class BadSaveThroughTheGame : public ::testing::TestWithParam<BadSaveCase> {};

TEST_P(BadSaveThroughTheGame, TellsThePlayerOnceKeepsTheFileAndLosesNothing) {
    const BadSaveCase& c = GetParam();
    TempDir root, scratch;
    std::vector<std::string> seen;
    std::map<std::string, std::string> found;
    {
        SaveSetup setup = c.make(root.path(), scratch.path());
        if (!setup.skip.empty()) GTEST_SKIP() << setup.skip;
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (fs::is_regular_file(setup.saveDir / "progress.db")) {
            found = {{"progress.db", readBytes(setup.saveDir / "progress.db")}};
        }

        // The game plays on whatever store it got: what it writes, it reads back.
        GameOutput run = play(setup.saveDir, scratch.path(),
                              "dump " + (scratch.path() / "dump.json").string() +
                                  "\nstore doesHaveStart\nstore doesHaveSoul\n"
                                  "expect key doesHaveStart\nexpect key doesHaveSoul\n");
        ASSERT_TRUE(run.end.exited) << "died by signal " << run.end.signal;
        EXPECT_EQ(run.end.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, c.notice.empty() ? "" : c.notice + "\n");
        std::ifstream dump(scratch.path() / "dump.json");
        seen = nlohmann::json::parse(dump)["keys"].get<std::vector<std::string>>();
        const std::string log = readBytes(scratch.path() / "log.txt");
        for (const auto& line : c.loggedOnce) {
            const auto first = log.find(line);
            EXPECT_NE(first, std::string::npos) << log;
            EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
        }

        if (c.keptAside) {
            EXPECT_EQ(readBytes(setup.saveDir / "progress.db.broken-1"), found["progress.db"]);
        } else {
            EXPECT_FALSE(fs::exists(setup.saveDir / "progress.db.broken-1"));
        }
        // The condition goes away (space is freed, the directory is writable again), and the
        // next start finds what was stored before, and what could be stored since.
        if (setup.release) setup.release();
        EXPECT_EQ(keysAtStart(setup.saveDir, scratch.path()), c.after);
        if (c.keptAside) {
            EXPECT_EQ(readBytes(setup.saveDir / "progress.db.broken-1"), found["progress.db"]);
        }
        if (fs::is_directory(setup.saveDir / "progress.db")) {
            EXPECT_EQ(snapshot(setup.saveDir / "progress.db"),
                      (std::map<std::string, std::string>{{"note", "someone else's"}}));
        }
    }
    EXPECT_EQ(seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadSaveThroughTheGame, ::testing::ValuesIn(kBadSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se::test
