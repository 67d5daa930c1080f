#pragma once
// The progress store the game ships with: one SQLite file in the save directory, written one key
// per transaction the moment a milestone is reached. See docs/store.md for the file, its format
// version and what happens to a save that cannot be read.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/open_store.h"
#include "engine/store/save_files.h"
#include "engine/store/store_notice.h"
#include "platform/progress_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace se {

// Like every store call of the game, it is used from the main thread only and has no locking.
class SqliteProgressStore final : public ProgressStore {
  public:
    using WarningSink = StoreWarningSink;
    using NoticeSink = StoreNoticeSink;
    using WriteCompletedSink = StoreWriteSink;

    struct OpenRequest {
        std::filesystem::path dir;
        // One file per game; its lock is the same name with ".lock".
        std::string fileName = "progress.db";
        // Gets the warnings raised while opening, and becomes the store's warning sink.
        WarningSink onWarning;
    };

    // Opens (or creates) the save. Never fails: a save that cannot be read is moved aside and a
    // fresh one started, and when no file can be written at all the store keeps progress in
    // memory for this session. *notice (when given) gets what to tell the player, or None.
    static std::unique_ptr<SqliteProgressStore> open(const OpenRequest& request,
                                                     StoreNotice* notice);
    // The same for dir/progress.db, with the notice as an English line (empty when none).
    static std::unique_ptr<SqliteProgressStore> open(const std::filesystem::path& dir,
                                                     std::string* playerNotice,
                                                     WarningSink onWarning = {});

    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    // A key the game would never write (see save_format::isValidKey) is refused: false, with one
    // warning, and nothing kept.
    bool write(std::string_view key, bool value) override;
    bool exists(std::string_view key) const override;
    bool read(std::string_view key) const override;
    void erase(std::string_view key) override;
    std::vector<std::string> keys() const override;
    // Retries pending writes, then moves the journal into the main file and syncs it, so that the
    // save also survives the phone losing power while the game is in the background.
    void flush() override;

    // The sinks may also be called from the destructor, which retries what is still pending:
    // whatever they capture must outlive the store.
    void setOnWarning(WarningSink sink) { onWarning_ = std::move(sink); }
    void setOnWriteCompleted(WriteCompletedSink sink) { onWriteCompleted_ = std::move(sink); }
    // Told once when writes start failing (NotSaving), once when they succeed again
    // (SavingAgain), and at close when milestones were never written (LostAtClose).
    void setOnPlayerNotice(NoticeSink sink) { onNotice_ = std::move(sink); }

    // True when no file could be used and progress lasts only as long as this object.
    bool inMemoryOnly() const { return db_ == nullptr; }
    // The save file; in memory-only mode the file that could not be used (empty without a
    // save directory).
    const std::filesystem::path& file() const { return file_; }
    // Writes and erases that are not committed yet (in memory-only mode: every stored key).
    std::size_t pendingCount() const { return pending_.size(); }
    std::uint64_t completedWrites() const { return completedWrites_; }

    // Test seam: the next `count` attempts to commit a write or an erase fail as if the disk were
    // full, without touching the file.
    void failNextWrites(int count) { injectedFailures_ = count; }

  private:
    class Opener;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
    using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    // A value waiting to be committed; std::nullopt stands for an erase.
    using PendingValue = std::optional<bool>;

    SqliteProgressStore(std::filesystem::path file, DbPtr db, WarningSink onWarning);

    bool prepareStatements();
    void dropConnection();
    void seedMemory(std::map<std::string, bool> values);
    // Commits one write or erase; returns the SQLite result code.
    int commit(std::string_view key, PendingValue value);
    void retryPending();
    void checkpoint(const char* when);
    void warn(std::string_view line) const;
    void tell(StoreNotice notice) const;
    // Milestones written this session that no file holds.
    std::size_t unsavedWrites() const;

    std::filesystem::path file_;
    WarningSink onWarning_;
    WriteCompletedSink onWriteCompleted_;
    NoticeSink onNotice_;
    // Held for the store's whole life; declared before the connection so it is released last.
    save_files::SaveLock lock_;
    // Declared before the statements so that they are finalized first when members are destroyed.
    DbPtr db_;
    StmtPtr writeStmt_;
    StmtPtr readStmt_;
    StmtPtr existsStmt_;
    StmtPtr eraseStmt_;
    StmtPtr keysStmt_;
    // Changes the file does not hold yet. They overlay what the file says, so the game always reads
    // back what it wrote; in memory-only mode this map is the whole store.
    std::map<std::string, PendingValue, std::less<>> pending_;
    // In memory-only mode: the keys written this session (the rest was loaded from the save).
    std::set<std::string, std::less<>> writtenInMemory_;
    std::uint64_t completedWrites_ = 0;
    int injectedFailures_ = 0;
    // One warning and one notice per episode of failing writes, not one per retry.
    bool writeFailureWarned_ = false;
    mutable bool readFailureWarned_ = false;
    bool badKeyWarned_ = false;
};

}  // namespace se
