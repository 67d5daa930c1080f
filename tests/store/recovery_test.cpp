// What the store does with whatever it finds where the save should be. A save it cannot use is
// never overwritten: it is kept aside byte for byte, the player is told in one line, and the game
// goes on with a store it can write.

#include <algorithm>

#include "engine/store/save_format.h"
#include "engine/store/sqlite_progress_store.h"
#include "store_test_support.h"

namespace se::test {
namespace {

using Store = SqliteProgressStore;

// Writes a genuine save with a little progress in dir, closed cleanly.
void makeSave(const fs::path& dir) {
    std::string notice;
    auto store = Store::open(dir, &notice);
    store->write("doesHaveChoke", true);
    store->write("doesHaveRed", true);
}

// A genuine save with one 4096-byte page overwritten by zeros: page 2 holds the progress table,
// page 3 the index of its keys.
void makeSaveWithZeroedPage(const fs::path& dir, int page) {
    makeSave(dir);
    {
        RawDb raw(dir / "progress.db");
        ASSERT_EQ(raw.scalar("SELECT group_concat(name || '@' || rootpage) FROM sqlite_schema"),
                  "progress@2,sqlite_autoindex_progress_1@3");
    }
    std::string bytes = readBytes(dir / "progress.db");
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(page) * 4096);
    std::fill(bytes.begin() + (page - 1) * 4096, bytes.begin() + page * 4096, '\0');
    writeBytes(dir / "progress.db", bytes);
}

void makeSqlite(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    ASSERT_EQ(raw.exec(sql), SQLITE_OK) << sql;
}

struct BadSave {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* noticeStart;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const BadSave& c, std::ostream* os) {
    *os << c.name;
}

const char* kUnreadable =
    "Your saved progress could not be read; it was kept as progress.db.broken-1";

const BadSave kBadSaves[] = {
    {"GarbageBytes",
     [](const fs::path& dir) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
         writeBytes(dir / "progress.db", bytes);
     },
     kUnreadable},
    {"TextFile", [](const fs::path& dir) { writeBytes(dir / "progress.db", "doesHaveChoke=1\n"); },
     kUnreadable},
    {"TruncatedMidPage",
     [](const fs::path& dir) {
         makeSave(dir);
         fs::resize_file(dir / "progress.db", 6000);
     },
     kUnreadable},
    {"TruncatedToFirstPage",
     [](const fs::path& dir) {
         makeSave(dir);
         fs::resize_file(dir / "progress.db", 4096);
     },
     kUnreadable},
    {"ZeroedTablePage", [](const fs::path& dir) { makeSaveWithZeroedPage(dir, 2); }, kUnreadable},
    // The progress itself still reads back from the table; only the integrity check sees that
    // the key index is gone, and with it the guarantee that a key is stored once.
    {"ZeroedIndexPage", [](const fs::path& dir) { makeSaveWithZeroedPage(dir, 3); }, kUnreadable},
    {"OtherSchema",
     [](const fs::path& dir) {
         makeSqlite(dir / "progress.db",
                    "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores "
                    "VALUES('ann', 3);");
     },
     kUnreadable},
    {"ProgressTableWithOtherColumns",
     [](const fs::path& dir) {
         makeSqlite(dir / "progress.db",
                    "CREATE TABLE progress(key TEXT PRIMARY KEY, value TEXT); PRAGMA "
                    "user_version=1;");
     },
     kUnreadable},
    {"ExtraTable",
     [](const fs::path& dir) {
         makeSave(dir);
         makeSqlite(dir / "progress.db", "CREATE TABLE extra(x);");
     },
     kUnreadable},
    {"UnknownVersion",
     [](const fs::path& dir) {
         makeSave(dir);
         makeSqlite(dir / "progress.db", "PRAGMA user_version=-1;");
     },
     kUnreadable},
    {"NewerVersion",
     [](const fs::path& dir) {
         makeSave(dir);
         makeSqlite(dir / "progress.db",
                    "PRAGMA user_version=" + std::to_string(save_format::kVersion + 1) + ";");
     },
     "Your saved progress comes from a newer version of the game; it was kept as "
     "progress.db.broken-1"},
    // A foreign database killed with its latest changes still in the journal: the journal must
    // go aside with it, unreplayed, or those changes would be lost or written into the file.
    {"OtherSchemaWithLiveJournal",
     [](const fs::path& dir) {
         int status = runAndDie([&] {
             RawDb raw(dir / "progress.db");
             raw.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
             raw.exec("CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('ann');");
             ::_exit(0);
             return 0;
         });
         ASSERT_EQ(status, 0);
         ASSERT_GT(fs::file_size(dir / "progress.db-wal"), 0u);
     },
     kUnreadable},
    {"JournalWithoutSave",
     [](const fs::path& dir) {
         makeSave(dir);
         int status = runAndDie([&] {
             std::string notice;
             auto store = Store::open(dir, &notice);
             store->write("doesHaveHandle", true);
             ::_exit(0);
             return 0;
         });
         ASSERT_EQ(status, 0);
         fs::remove(dir / "progress.db");
     },
     kUnreadable},
};

using BadSaveTest = SaveCaseTest<BadSave>;

TEST_P(BadSaveTest, IsKeptAsideUntouchedAndANewSaveStarts) {
    GetParam().make(dir_.path());
    auto before = snapshot(dir_.path());
    ASSERT_FALSE(before.empty());

    auto store = openStore();
    EXPECT_TRUE(notice_.starts_with(GetParam().noticeStart)) << notice_;
    EXPECT_TRUE(contains(notice_, "a new save was started.")) << notice_;
    EXPECT_EQ(notice_.find('\n'), std::string::npos);
    EXPECT_FALSE(warnings_.empty()) << "the log says why the save was set aside";
    ASSERT_FALSE(store->inMemoryOnly());

    // Every file that was there is kept under the new name, with the same bytes. The WAL index
    // (-shm) is left out: it is a cache SQLite rebuilds from the journal.
    auto after = snapshot(dir_.path());
    for (const auto& [name, bytes] : before) {
        if (name.ends_with("-shm") || name.ends_with(".lock")) continue;
        std::string kept = "progress.db.broken-1" + name.substr(std::string("progress.db").size());
        ASSERT_TRUE(after.contains(kept)) << kept;
        EXPECT_TRUE(after.at(kept) == bytes) << kept << " differs from the original " << name;
    }

    // The new save works and lasts.
    EXPECT_FALSE(store->exists("doesHaveChoke"));
    EXPECT_TRUE(store->write("doesHaveStart", true));
    expectReopensHolding(store, {"doesHaveStart"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadSaveTest, ::testing::ValuesIn(kBadSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadSaveNaming, TakesTheFirstFreeNumber) {
    TempDir dir;
    writeBytes(dir.path() / "progress.db.broken-1", "older broken save");
    // A number is taken even when only a companion file of it is left.
    writeBytes(dir.path() / "progress.db.broken-2-wal", "older journal");
    writeBytes(dir.path() / "progress.db", "garbage garbage garbage");

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_TRUE(contains(notice, "kept as progress.db.broken-3 ")) << notice;
    EXPECT_EQ(readBytes(dir.path() / "progress.db.broken-1"), "older broken save");
    EXPECT_EQ(readBytes(dir.path() / "progress.db.broken-2-wal"), "older journal");
    EXPECT_EQ(readBytes(dir.path() / "progress.db.broken-3"), "garbage garbage garbage");
}

// Files that hold no progress are a fresh save, not a broken one: nothing is set aside and the
// player is not alarmed.
struct NoProgress {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const NoProgress& c, std::ostream* os) {
    *os << c.name;
}

const NoProgress kNoProgress[] = {
    // SQLite writes nothing into a new database file before its first transaction, so a crash
    // while the save was being created leaves exactly this.
    {"EmptyFile", [](const fs::path& file) { writeBytes(file, ""); }},
    // The same crash one step later: the first page is written, no table yet.
    {"EmptyDatabase", [](const fs::path& file) { makeSqlite(file, "PRAGMA journal_mode=WAL;"); }},
};

class NoProgressTest : public ::testing::TestWithParam<NoProgress> {};

TEST_P(NoProgressTest, IsUsedAsAFreshSave) {
    TempDir dir;
    GetParam().make(dir.path() / "progress.db");
    expectFreshSave(dir.path());
    std::string notice;

    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_FALSE(contains(entry.path().filename().string(), "broken")) << entry.path();
    }
    EXPECT_EQ(modeOf(dir.path() / "progress.db"), 0600u);
    EXPECT_EQ(Store::open(dir.path(), &notice)->keys(), std::vector<std::string>{"doesHaveStart"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoProgressTest, ::testing::ValuesIn(kNoProgress),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no file can be written at all, the game still runs on a store in memory and says so.
// `loaded` are the keys the store could still read from an unwritable save.
void expectWorksInMemory(Store& store, const std::string& notice,
                         std::vector<std::string> loaded = {}) {
    EXPECT_TRUE(store.inMemoryOnly());
    EXPECT_TRUE(contains(notice, "kept only until the game is closed")) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(store.keys(), loaded);
    EXPECT_FALSE(store.write("doesHaveStart", true)) << "nothing in memory is durable";
    EXPECT_TRUE(store.read("doesHaveStart"));
    store.erase("doesHaveStart");
    EXPECT_FALSE(store.exists("doesHaveStart"));
    store.write("doesHaveNomiOn", true);
    store.flush();
    loaded.push_back("doesHaveNomiOn");
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(store.keys(), loaded);
}

TEST(NoWritableSave, DirectoryWhereTheFileShouldBe) {
    TempDir dir;
    fs::create_directory(dir.path() / "progress.db");
    writeBytes(dir.path() / "progress.db" / "note", "someone else's");
    std::string notice;
    std::vector<std::string> warnings;
    auto store = Store::open(dir.path(), &notice,
                             [&](std::string_view line) { warnings.emplace_back(line); });
    expectWorksInMemory(*store, notice);
    EXPECT_FALSE(warnings.empty());
    EXPECT_EQ(snapshot(dir.path() / "progress.db"),
              (std::map<std::string, std::string>{{"note", "someone else's"}}));
}

TEST(NoWritableSave, SaveDirectoryBlockedByAFile) {
    TempDir dir;
    writeBytes(dir.path() / "data", "a file, not a directory");
    std::string notice;
    auto store = Store::open(dir.path() / "data" / "school-escape", &notice);
    expectWorksInMemory(*store, notice);
    EXPECT_EQ(readBytes(dir.path() / "data"), "a file, not a directory");
}

TEST(NoWritableSave, NoSaveDirectoryAtAll) {
    std::string notice;
    auto store = Store::open(fs::path(), &notice);
    expectWorksInMemory(*store, notice);
}

TEST(NoWritableSave, ReadOnlySaveDirectory) {
    TempDir dir;
    ReadOnlyDir readOnly(dir.path());
    if (!readOnly.engaged()) GTEST_SKIP() << "cannot make a directory read-only here";
    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    expectWorksInMemory(*store, notice);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(NoWritableSave, ReadOnlySaveDirectoryStillLoadsTheSave) {
    TempDir dir;
    makeSave(dir.path());
    auto before = snapshot(dir.path());
    ReadOnlyDir readOnly(dir.path());
    if (!readOnly.engaged()) GTEST_SKIP() << "cannot make a directory read-only here";

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_TRUE(
        notice.starts_with("Your progress cannot be saved on this device right now; what "
                           "was saved before is loaded"))
        << notice;
    EXPECT_TRUE(store->read("doesHaveChoke"));
    expectWorksInMemory(*store, notice, {"doesHaveChoke", "doesHaveRed"});
    store.reset();
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(NoWritableSave, BrokenSaveThatCannotBeMovedIsLeftAlone) {
    TempDir dir;
    writeBytes(dir.path() / "progress.db", "garbage garbage garbage");
    ReadOnlyDir readOnly(dir.path());
    if (!readOnly.engaged()) GTEST_SKIP() << "cannot make a directory read-only here";

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_TRUE(notice.starts_with("Your saved progress could not be read and was left as it is"))
        << notice;
    expectWorksInMemory(*store, notice);
    EXPECT_EQ(snapshot(dir.path()),
              (std::map<std::string, std::string>{{"progress.db", "garbage garbage garbage"}}));
}

TEST(NoWritableSave, SaveInUseByAnotherCopyIsLeftAlone) {
    TempDir dir;
    makeSave(dir.path());
    // An exclusive lock is what another copy of the game in the middle of creating its save holds.
    RawDb other(dir.path() / "progress.db");
    ASSERT_EQ(other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), SQLITE_OK);

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_TRUE(notice.starts_with("Your saved progress is in use by another copy")) << notice;
    expectWorksInMemory(*store, notice);
    other.exec("ROLLBACK");
    EXPECT_FALSE(fs::exists(dir.path() / "progress.db.broken-1"));
}

}  // namespace
}  // namespace se::test
