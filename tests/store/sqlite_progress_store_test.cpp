// The SQLite store's file, its durability and what it does when a write fails.

#include <tuple>

#include "engine/store/sqlite_progress_store.h"
#include "store_test_support.h"

namespace se::test {
namespace {

using Store = SqliteProgressStore;

// Each test in which a healthy open is taken for granted goes through here. The checks are EXPECT
// rather than ASSERT because gtest's ASSERT macros return without a value, which a function
// returning the store cannot do.
std::unique_ptr<Store> openClean(const fs::path& dir) {
    // Starts non-empty so that the check below also proves open() clears the notice; an untouched
    // string would fail it.
    std::string notice = "stale";
    auto store = Store::open(dir, &notice);
    EXPECT_EQ(notice, "") << "no notice is expected for a good or missing save";
    EXPECT_FALSE(store->inMemoryOnly());
    return store;
}

class SqliteStoreTest : public ::testing::Test {
  protected:
    fs::path file() const { return dir_.path() / "progress.db"; }

    // A base class member is destroyed after those of a derived fixture, so the directory is still
    // there when a derived fixture's store closes and makes its last retry.
    TempDir dir_;
};

TEST_F(SqliteStoreTest, ProgressSurvivesReopen) {
    {
        // The inner scope closes this store before the next one opens, so what is read later comes
        // from the files and not from this object.
        auto store = openClean(dir_.path());
        store->write("doesHaveChoke", true);
        store->write("doesHaveRed", true);
        // False must come back as a stored key, unlike the erased one: after reopening, keys()
        // lists doesHaveHouOn but not doesHaveRed.
        store->write("doesHaveHouOn", false);
        store->erase("doesHaveRed");
    }
    auto store = openClean(dir_.path());
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"doesHaveChoke", "doesHaveHouOn"}));
    EXPECT_TRUE(store->read("doesHaveChoke"));
    EXPECT_FALSE(store->read("doesHaveHouOn"));
    EXPECT_FALSE(store->exists("doesHaveRed"));
}

TEST_F(SqliteStoreTest, FileIsPrivateToItsOwner) {
    // Neither level exists yet, so open() has to create both.
    const fs::path saveDir = dir_.path() / "data" / "school-escape";
    {
        auto store = openClean(saveDir);
        store->write("doesHaveChoke", true);
        EXPECT_EQ(modeOf(saveDir), 0700u);
        EXPECT_EQ(modeOf(saveDir / "progress.db"), 0600u);
        // The journal holds progress too until the next checkpoint.
        EXPECT_EQ(modeOf(saveDir / "progress.db-wal"), 0600u);
    }
    // A save that was made readable by others (copied by hand, an old build) is closed again.
    ASSERT_EQ(::chmod((saveDir / "progress.db").c_str(), 0644), 0);
    auto store = openClean(saveDir);
    EXPECT_EQ(modeOf(saveDir / "progress.db"), 0600u);
    EXPECT_TRUE(store->read("doesHaveChoke"));
}

// The counterpart of the 0700 above: that mode is for a directory the store creates, while one
// that was already there stays at 0755.
TEST_F(SqliteStoreTest, ExistingSaveDirectoryKeepsItsMode) {
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    auto store = openClean(dir_.path());
    EXPECT_EQ(modeOf(dir_.path()), 0755u);
}

TEST_F(SqliteStoreTest, FileRecordsWalModeFormatVersionAndTable) {
    // The temporary store is destroyed at the end of this statement, so it has closed before the
    // raw connection looks at the file.
    openClean(dir_.path())->write("doesHaveChoke", true);
    RawDb raw(file());
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
    // Spelled as a literal, so a change of the format version fails here until this line is
    // changed with it.
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "2");
    // Each row reads name:type:notnull:pk. The key shows notnull 0 because SQLite does not imply
    // NOT NULL for a TEXT primary key. The column name notnull is quoted because it is also an SQL
    // keyword.
    EXPECT_EQ(
        raw.column("SELECT name || ':' || type || ':' || \"notnull\" || ':' || pk "
                   "FROM pragma_table_info('progress')"),
        (std::vector<std::string>{"key:TEXT:0:1", "value:INTEGER:1:0", "checksum:INTEGER:1:0"}));
    EXPECT_EQ(raw.scalar("SELECT value FROM progress WHERE key = 'doesHaveChoke'"), "1");
}

TEST_F(SqliteStoreTest, WritesWaitInTheJournalUntilFlush) {
    auto store = openClean(dir_.path());
    store->write("doesHaveChoke", true);
    // No automatic checkpoint: the write went to the journal only, so no frame paid for copying
    // it into the main file.
    EXPECT_GT(fs::file_size(dir_.path() / "progress.db-wal"), 0u);

    store->flush();
    // Zero length is stricter than "checkpointed": a checkpoint that only copies the pages back
    // leaves the journal file at its old size.
    EXPECT_EQ(fs::file_size(dir_.path() / "progress.db-wal"), 0u);
    // After the flush the main file alone holds the progress.
    TempDir copy;
    // Copied without its journal, since a connection to the original would read the journal too
    // and could not tell where the row came from.
    fs::copy_file(file(), copy.path() / "progress.db");
    RawDb raw(copy.path() / "progress.db");
    EXPECT_EQ(raw.column("SELECT key FROM progress"), std::vector<std::string>{"doesHaveChoke"});
}

TEST_F(SqliteStoreTest, CommittedWritesSurviveTheGameBeingKilled) {
    // The exit status carries the last sequence number out of the dying process. _exit runs no
    // destructors, so the store gets no chance to flush or close; the return after it only gives
    // the lambda its int result.
    int status = runAndDie([&] {
        std::string notice;
        auto store = Store::open(dir_.path(), &notice);
        std::uint64_t last = 0;
        store->setOnWriteCompleted([&](std::string_view, bool, std::uint64_t seq) { last = seq; });
        store->write("doesHaveChoke", true);
        store->write("doesHaveRed", true);
        store->write("doesHaveStart", true);
        // Dies here: no flush, no checkpoint, no close.
        ::_exit(static_cast<int>(last));
        return 0;
    });
    // Three writes numbered from 1 give 3, so each was reported as completed before the process
    // ended.
    ASSERT_EQ(status, 3);
    ASSERT_TRUE(fs::exists(dir_.path() / "progress.db-wal"));

    // A journal left behind by a kill is ordinary recovery, not a broken save, so even this open
    // must give no notice.
    auto store = openClean(dir_.path());
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"doesHaveChoke", "doesHaveRed", "doesHaveStart"}));
}

TEST_F(SqliteStoreTest, WriteCompletedCountsCommittedWritesOnly) {
    // Declared before the store: its destructor retries the pending write and reports it.
    std::vector<std::tuple<std::string, bool, std::uint64_t>> seen;
    auto store = openClean(dir_.path());
    store->setOnWriteCompleted([&](std::string_view key, bool value, std::uint64_t seq) {
        seen.emplace_back(std::string(key), value, seq);
    });
    store->write("doesHaveChoke", true);
    // An erase is not reported and uses up no number: the write after it gets 2.
    store->erase("doesHaveChoke");
    store->write("doesHaveChoke", false);
    store->failNextWrites(1);
    store->write("doesHaveRed", true);
    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, bool, std::uint64_t>>{
                        {"doesHaveChoke", true, 1}, {"doesHaveChoke", false, 2}}));
    EXPECT_EQ(store->completedWrites(), 2u);
}

// A write that fails is kept, reported once, read back as written, and retried at the next
// write, at flush and at close, whichever comes first.
class FailingWriteTest : public SqliteStoreTest {
  protected:
    void SetUp() override {
        store_ = openClean(dir_.path());
        store_->setOnWarning([this](std::string_view line) { warnings_.emplace_back(line); });
        store_->setOnWriteCompleted(
            [this](std::string_view key, bool, std::uint64_t) { completed_.emplace_back(key); });
    }
    // Reads through a connection of its own, so it sees only committed rows and none of the
    // changes the store still holds back. Values appear as 1 or 0, as in "doesHaveChoke=1".
    std::vector<std::string> onDisk() {
        RawDb raw(file());
        return raw.column("SELECT key || '=' || value FROM progress ORDER BY key");
    }

    // The sinks' targets outlive the store, whose destructor still retries and reports.
    std::vector<std::string> warnings_;
    std::vector<std::string> completed_;
    std::unique_ptr<Store> store_;
};

TEST_F(FailingWriteTest, FailedWriteIsReadBackAndRetriedAtNextWrite) {
    store_->failNextWrites(1);
    EXPECT_FALSE(store_->write("doesHaveChoke", true));
    EXPECT_TRUE(store_->exists("doesHaveChoke"));
    EXPECT_TRUE(store_->read("doesHaveChoke"));
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"doesHaveChoke"});
    EXPECT_EQ(store_->pendingCount(), 1u);
    EXPECT_TRUE(onDisk().empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("doesHaveChoke"), std::string::npos) << warnings_[0];
    // The injected failure is worded like a full disk.
    EXPECT_NE(warnings_[0].find("full"), std::string::npos) << warnings_[0];
    EXPECT_TRUE(completed_.empty());

    // The next write carries the held one with it, and the held key is reported first.
    EXPECT_TRUE(store_->write("doesHaveRed", true));
    EXPECT_EQ(store_->pendingCount(), 0u);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"doesHaveChoke=1", "doesHaveRed=1"}));
    EXPECT_EQ(completed_, (std::vector<std::string>{"doesHaveChoke", "doesHaveRed"}));
}

TEST_F(FailingWriteTest, LongOutageWarnsOnceAndFlushCatchesUp) {
    // Far more failures than the attempts made here, so the outage lasts until the count is set
    // back to 0.
    store_->failNextWrites(1000);
    for (const char* key : {"doesHaveChoke", "doesHaveRed", "doesHaveHandle"}) {
        EXPECT_FALSE(store_->write(key, true));
    }
    store_->flush();
    EXPECT_EQ(warnings_.size(), 1u) << "one warning per outage, not one per retry";

    store_->failNextWrites(0);
    store_->flush();
    EXPECT_EQ(store_->pendingCount(), 0u);
    // Sorted by key, not in the order written, so Handle comes before Red.
    EXPECT_EQ(onDisk(),
              (std::vector<std::string>{"doesHaveChoke=1", "doesHaveHandle=1", "doesHaveRed=1"}));

    // A new outage is worth a new warning.
    store_->failNextWrites(1);
    store_->write("doesHaveBuhin", true);
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(FailingWriteTest, LaterValueOfAFailedKeyWins) {
    store_->failNextWrites(1);
    store_->write("doesHaveChoke", true);
    // The held true must not be replayed over the newer false, so the row ends as 0.
    EXPECT_TRUE(store_->write("doesHaveChoke", false));
    EXPECT_EQ(onDisk(), std::vector<std::string>{"doesHaveChoke=0"});
}

TEST_F(FailingWriteTest, FailedEraseHidesTheKeyUntilRetried) {
    store_->write("doesHaveChoke", true);
    store_->write("doesHaveStart", true);
    store_->failNextWrites(1);
    store_->erase("doesHaveChoke");
    EXPECT_FALSE(store_->exists("doesHaveChoke"));
    EXPECT_FALSE(store_->read("doesHaveChoke"));
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"doesHaveStart"});
    // The row is still in the file; the pending erase alone hides it from exists(), read() and
    // keys().
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"doesHaveChoke=1", "doesHaveStart=1"}));

    store_->flush();
    EXPECT_EQ(onDisk(), std::vector<std::string>{"doesHaveStart=1"});
}

TEST_F(FailingWriteTest, CloseRetriesWhatIsPending) {
    store_->failNextWrites(1);
    store_->write("doesHaveChoke", true);
    // Destroying the store is the only retry here, as no write or flush follows the failure.
    store_.reset();
    EXPECT_EQ(onDisk(), std::vector<std::string>{"doesHaveChoke=1"});
}

// A real failure from SQLite rather than the seam: another connection holds the write lock, so
// the commit is refused at once (the store never waits for a lock inside a frame).
TEST_F(FailingWriteTest, LockedFileIsRetriedOnceReleased) {
    // BEGIN IMMEDIATE takes the write lock without changing anything. In WAL mode readers are not
    // blocked by it, so only the store's commit is refused.
    RawDb other(file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store_->write("doesHaveChoke", true));
    EXPECT_TRUE(store_->read("doesHaveChoke"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("locked"), std::string::npos) << warnings_[0];

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    store_->flush();
    EXPECT_EQ(store_->pendingCount(), 0u);
    EXPECT_EQ(onDisk(), std::vector<std::string>{"doesHaveChoke=1"});
}

TEST_F(FailingWriteTest, ChangesStillFailingAtCloseAreNamedInAWarning) {
    RawDb other(file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store_->write("doesHaveChoke", true);
    // The lock is still held, so the destructor's last retry fails as well. Its warning comes
    // after the one for the failed write, which is why the last entry is checked.
    store_.reset();
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_.back().find("could not be saved before closing: doesHaveChoke"),
              std::string::npos)
        << warnings_.back();
    other.exec("ROLLBACK");
}

}  // namespace
}  // namespace se::test
