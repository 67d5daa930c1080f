/*
 * Stores boolean progress flags in one SQLite table and overlays them with the changes that are
 * not committed yet. A write or an erase is first recorded in pending_, then retryPending() sends
 * the whole map through commit(), and an entry leaves the map only once its commit succeeds.
 * Lookups ask pending_ before the table, so a change is visible even while the disk refuses it.
 * Without a connection the same map serves as the whole store. flush() and the destructor retry
 * what is left and then checkpoint the WAL.
 */
#include "engine/store/sqlite_progress_store.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

#include "engine/store/save_format.h"
#include "engine/store/sqlite_util.h"

namespace se {

namespace fs = std::filesystem;
using namespace sqlite;
using K = StoreNoticeKind;

void SqliteProgressStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteProgressStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteProgressStore::SqliteProgressStore(fs::path file, DbPtr db, WarningSink onWarning)
    : file_(std::move(file)), onWarning_(std::move(onWarning)), db_(std::move(db)) {}

SqliteProgressStore::~SqliteProgressStore() {
    if (db_) {
        // The retry comes before the checkpoint so that whatever it still manages to commit is
        // copied into the main file too.
        retryPending();
        checkpoint("close");
        if (!pending_.empty()) {
            std::string line = "progress store: " + std::to_string(pending_.size()) +
                               " change(s) could not be saved before closing:";
            for (const auto& [key, value] : pending_) line += " " + key;
            warn(line);
        }
    }
    // This count can be lower than the one in the warning above: with one write and one erase
    // pending, the warning says 2 changes and the notice says 1.
    if (std::size_t lost = unsavedWrites(); lost > 0) tell({K::LostAtClose, {}, lost});
}

// With a connection, only pending entries that carry a value count, since a failed erase loses no
// milestone. Without one, pending_ also holds values put there by seedMemory(), so the separate
// set of keys written this session is counted instead.
std::size_t SqliteProgressStore::unsavedWrites() const {
    if (!db_) return writtenInMemory_.size();
    std::size_t count = 0;
    for (const auto& [key, value] : pending_) count += value.has_value() ? 1 : 0;
    return count;
}

bool SqliteProgressStore::prepareStatements() {
    auto prepare = [&](const char* sql, StmtPtr& out) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for long. On
        // an error raw stays null, which the owning pointer accepts.
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    // The chain stops at the first statement that fails, leaving the later ones null, so the store
    // is usable only after true. The upsert replaces value and checksum together, which keeps a
    // row's checksum matching its value.
    return prepare(
               "INSERT INTO progress(key, value, checksum) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value, "
               "checksum = excluded.checksum",
               writeStmt_) &&
           prepare("SELECT value FROM progress WHERE key = ?1", readStmt_) &&
           prepare("SELECT 1 FROM progress WHERE key = ?1", existsStmt_) &&
           prepare("DELETE FROM progress WHERE key = ?1", eraseStmt_) &&
           prepare("SELECT key FROM progress ORDER BY key", keysStmt_);
}

// Statements go before the connection: sqlite3_close_v2 keeps a connection alive until its last
// statement is finalized. From here on the store behaves as memory-only.
void SqliteProgressStore::dropConnection() {
    writeStmt_.reset();
    readStmt_.reset();
    existsStmt_.reset();
    eraseStmt_.reset();
    keysStmt_.reset();
    db_.reset();
}

// Seeded values skip writtenInMemory_, so they can be read back but are not reported as lost at
// close.
void SqliteProgressStore::seedMemory(std::map<std::string, bool> values) {
    for (auto& [key, value] : values) pending_.insert_or_assign(key, value);
}

namespace {

// Leaves a kept statement ready for its next use however the current one ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    // The reset ends a read that stopped on a row, which could otherwise hold back a checkpoint.
    // Clearing the bindings drops the pointer to the caller's key.
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so the key must stay
    // alive until the bindings are cleared. Callers ensure this with a StatementUse in the same
    // scope.
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

int SqliteProgressStore::commit(std::string_view key, PendingValue value) {
    if (injectedFailures_ > 0) {
        --injectedFailures_;
        return SQLITE_FULL;
    }
    // An empty value selects the DELETE. Deleting a key that has no row also ends in SQLITE_DONE,
    // so it counts as success.
    sqlite3_stmt* stmt = value ? writeStmt_.get() : eraseStmt_.get();
    StatementUse use{stmt};
    int rc = bindKey(stmt, key);
    if (rc == SQLITE_OK && value) {
        rc = sqlite3_bind_int(stmt, 2, *value ? 1 : 0);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int64(stmt, 3, save_format::rowChecksum(key, *value));
    }
    if (rc != SQLITE_OK) return rc;
    // No transaction is opened around the step, so SQLITE_DONE means that this one change is
    // committed.
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    // A failed autocommit statement rolls itself back; this only guards against SQLite leaving a
    // transaction open, which would swallow every later write into it.
    if (!sqlite3_get_autocommit(db_.get())) execute(db_.get(), "ROLLBACK");
    return rc;
}

void SqliteProgressStore::retryPending() {
    if (!db_) return;
    std::vector<std::pair<std::string, bool>> completed;
    std::string firstFailure;
    // The walk follows key order, not the order of the changes. That is enough because each key
    // has one entry, holding its latest state. A failure does not stop the loop, so the other keys
    // still get their attempt.
    for (auto it = pending_.begin(); it != pending_.end();) {
        int rc = commit(it->first, it->second);
        if (rc == SQLITE_OK) {
            // Erases are not collected, so they neither raise completedWrites_ nor reach the
            // completion sink.
            if (it->second) completed.emplace_back(it->first, *it->second);
            it = pending_.erase(it);
            continue;
        }
        if (firstFailure.empty()) {
            firstFailure = "could not save \"" + it->first + "\" to " + file_.string() + " (" +
                           errorOf(db_.get(), rc) + ")";
        }
        ++it;
    }
    if (!firstFailure.empty() && !writeFailureWarned_) {
        writeFailureWarned_ = true;
        warn("progress store: " + firstFailure +
             "; the change is kept and retried at the next write, pause and close");
        tell({K::NotSaving});
    }
    // The episode ends only when the map is empty: if two of three pending changes succeed, no
    // notice is raised yet.
    if (pending_.empty() && writeFailureWarned_) {
        writeFailureWarned_ = false;
        tell({K::SavingAgain});
    }
    // Fired after the loop: a sink that writes again must not change the map being walked.
    for (const auto& [key, value] : completed) {
        ++completedWrites_;
        if (onWriteCompleted_) onWriteCompleted_(key, value, completedWrites_);
    }
}

void SqliteProgressStore::checkpoint(const char* when) {
    // With synchronous=NORMAL the checkpoint syncs the WAL before copying it and the main file
    // after, so a completed TRUNCATE checkpoint leaves the whole save synced in progress.db.
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // A checkpoint blocked by another reader or writer also ends here. The committed changes stay
    // in the WAL, so a later checkpoint can still move them.
    if (rc != SQLITE_OK) {
        warn(std::string("progress store: could not checkpoint ") + file_.string() + " at " + when +
             " (" + errorOf(db_.get(), rc) +
             "); saved progress survives a crash of the game but not yet a loss of power");
    }
}

void SqliteProgressStore::warn(std::string_view line) const {
    if (onWarning_) onWarning_(line);
}

void SqliteProgressStore::tell(StoreNotice notice) const {
    if (onNotice_) onNotice_(notice);
}

bool SqliteProgressStore::write(std::string_view key, bool value) {
    if (!save_format::isValidKey(key)) {
        if (!badKeyWarned_) {
            badKeyWarned_ = true;
            warn("progress store: refused a key the game never writes (" +
                 std::to_string(key.size()) + " bytes)");
        }
        return false;
    }
    // A newer change replaces the pending one for the same key, so a write after a failed erase
    // leaves only the write to commit.
    pending_.insert_or_assign(std::string(key), value);
    if (!db_) writtenInMemory_.insert(std::string(key));
    retryPending();
    // False does not mean that the value is gone: after a failed commit, or in memory-only mode,
    // it is still held in pending_ and read back from there.
    return db_ && pending_.find(key) == pending_.end();
}

void SqliteProgressStore::erase(std::string_view key) {
    if (!db_) {
        // With no file underneath there is no row to hide, so the entry is simply removed. Erasing
        // goes through an iterator because find() accepts a string_view without building a
        // std::string.
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        if (auto it = writtenInMemory_.find(key); it != writtenInMemory_.end())
            writtenInMemory_.erase(it);
        return;
    }
    if (!save_format::isValidKey(key)) return;
    // The empty value hides the stored row from exists(), read() and keys() until the DELETE is
    // committed.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    retryPending();
}

bool SqliteProgressStore::exists(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (!db_) return false;
    StatementUse use{existsStmt_.get()};
    int rc = bindKey(existsStmt_.get(), key);
    if (rc == SQLITE_OK) rc = sqlite3_step(existsStmt_.get());
    if (rc == SQLITE_ROW) return true;
    // exists(), read() and keys() share this flag, and a later successful lookup does not clear
    // it, so repeated failures do not flood the log.
    if (rc != SQLITE_DONE && !readFailureWarned_) {
        readFailureWarned_ = true;
        warn("progress store: could not look up \"" + std::string(key) + "\" (" +
             errorOf(db_.get(), rc) + ")");
    }
    return false;
}

bool SqliteProgressStore::read(std::string_view key) const {
    // A pending erase reads as false, just like a missing key or a failed lookup; exists() tells a
    // stored false from an absent key.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.value_or(false);
    if (!db_) return false;
    StatementUse use{readStmt_.get()};
    int rc = bindKey(readStmt_.get(), key);
    if (rc == SQLITE_OK) rc = sqlite3_step(readStmt_.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int64(readStmt_.get(), 0) == 1;
    if (rc != SQLITE_DONE && !readFailureWarned_) {
        readFailureWarned_ = true;
        warn("progress store: could not read \"" + std::string(key) + "\" (" +
             errorOf(db_.get(), rc) + ")");
    }
    return false;
}

std::vector<std::string> SqliteProgressStore::keys() const {
    std::set<std::string, std::less<>> stored;
    if (db_) {
        StatementUse use{keysStmt_.get()};
        int rc;
        while ((rc = sqlite3_step(keysStmt_.get())) == SQLITE_ROW) {
            stored.insert(columnText(keysStmt_.get(), 0));
        }
        if (rc != SQLITE_DONE && !readFailureWarned_) {
            readFailureWarned_ = true;
            warn("progress store: could not list the stored keys (" + errorOf(db_.get(), rc) + ")");
        }
    }
    // Pending changes are applied on top of the stored keys: rows a and b with b pending as an
    // erase and c as a write give a and c. If the listing failed midway, the keys read so far are
    // still used.
    for (const auto& [key, value] : pending_) {
        if (value) {
            stored.insert(key);
        } else if (auto it = stored.find(key); it != stored.end()) {
            stored.erase(it);
        }
    }
    return {stored.begin(), stored.end()};
}

void SqliteProgressStore::flush() {
    if (!db_) return;
    retryPending();
    checkpoint("pause");
}

}  // namespace se
