#include "engine/store/sqlite_progress_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <system_error>
#include <utility>

#include "engine/store/save_format.h"
#include "engine/store/save_inspection.h"
#include "engine/store/sqlite_util.h"

namespace se {

namespace fs = std::filesystem;
using namespace sqlite;
using namespace save_files;
using save_inspection::Inspection;
using save_inspection::Verdict;

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;

// Opens a file already known to be a save (or empty) for play. Every write is its own autocommit
// transaction in the WAL; synchronous=NORMAL keeps a commit to one write() with no fsync, which
// still survives the game being killed, and the fsyncs happen at the checkpoints of flush() and
// close. The automatic checkpoint is off so that no frame ever pays for one.
Connection openForPlay(const fs::path& file, std::string* error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, kOpenFlags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        *error = "cannot open " + file.string() + " (" + errorOf(raw, rc) + ")";
        return {};
    }
    std::string mode;
    rc = query(db.get(), "PRAGMA journal_mode=WAL",
               [&](sqlite3_stmt* row) { mode = columnText(row, 0); });
    if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK) rc = execute(db.get(), "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) rc = execute(db.get(), "PRAGMA wal_autocheckpoint=0");
    if (rc != SQLITE_OK) {
        *error = "cannot set up " + file.string() + " (" + errorOf(db.get(), rc) + ")";
        return {};
    }
    return db;
}

// Runs `sql` in one transaction, rolled back when any part fails.
int transaction(sqlite3* db, const std::string& sql) {
    int rc = execute(db, ("BEGIN IMMEDIATE; " + sql + " COMMIT;").c_str());
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
    return rc;
}

// Builds a new save under a temporary name and renames it into place, so that progress.db is
// either absent or a whole save: a kill at any moment of the creation leaves at most the
// temporary file, which holds nothing and is cleared by the next creation.
Connection createFresh(const fs::path& file, std::string* error, std::string* warning) {
    const fs::path temp(file.native() + ".new");
    for (const fs::path& leftover : saveAndCompanions(temp)) {
        std::error_code ignored;
        fs::remove(leftover, ignored);
    }
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error =
            "cannot create " + temp.string() + " (" + std::system_category().message(errno) + ")";
        return {};
    }
    ::close(fd);
    {
        Connection db = openForPlay(temp, error);
        if (!db) return {};
        std::string create = std::string(save_inspection::kCreateTable) +
                             "; PRAGMA user_version=" + std::to_string(save_format::kVersion) + ";";
        int rc = transaction(db.get(), create);
        if (rc == SQLITE_OK)
            rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                           nullptr);
        if (rc != SQLITE_OK) {
            *error = "cannot create the progress table in " + temp.string() + " (" +
                     errorOf(db.get(), rc) + ")";
            return {};
        }
    }
    // A rollback journal beside the place would be replayed into the new save when it opens.
    if (hasContent(companion(file, "-journal"))) {
        std::string why;
        if (moveAside(file, {companion(file, "-journal")}, "stale", &why).empty()) {
            *error = why;
            return {};
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        *error = "cannot put the new save in place as " + file.string() + " (" + ec.message() + ")";
        return {};
    }
    // The new save is complete on disk, its directory entry too, before the first milestone.
    syncDirectory(file.parent_path());
    restrictToOwner(file, warning);
    return openForPlay(file, error);
}

// Adds version 2's checksum to every row of a version 1 save, in one transaction.
int upgradeToChecksums(sqlite3* db) {
    std::vector<std::pair<std::string, bool>> rows;
    int rc = query(db, "SELECT key, value FROM progress", [&](sqlite3_stmt* row) {
        rows.emplace_back(columnText(row, 0), sqlite3_column_int64(row, 1) == 1);
    });
    if (rc == SQLITE_OK) rc = execute(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = execute(db, "ALTER TABLE progress ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0");
    sqlite3_stmt* raw = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "UPDATE progress SET checksum = ?1 WHERE key = ?2", -1, &raw,
                                nullptr);
    Statement update(raw);
    for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const auto& [key, value] = rows[i];
        sqlite3_bind_int64(update.get(), 1, save_format::rowChecksum(key, value));
        sqlite3_bind_text(update.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = sqlite3_step(update.get());
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(update.get());
    }
    update.reset();
    const std::string version = "PRAGMA user_version=" + std::to_string(save_format::kVersion);
    if (rc == SQLITE_OK) rc = execute(db, version.c_str());
    if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
    return rc;
}

Connection openExisting(const fs::path& file, int version, std::string* error,
                        std::string* warning) {
    restrictToOwner(file, warning);
    for (const char* suffix : kCompanions) {
        if (present(companion(file, suffix))) restrictToOwner(companion(file, suffix), warning);
    }
    Connection db = openForPlay(file, error);
    if (!db) return {};
    // The read-only look at the file succeeded; make sure this connection can read too (it needs
    // to create the WAL index, which a read-only directory refuses).
    int rc = query(db.get(), "SELECT count(*) FROM progress", [](sqlite3_stmt*) {});
    if (rc == SQLITE_OK && version < save_format::kVersion) rc = upgradeToChecksums(db.get());
    if (rc != SQLITE_OK) {
        *error = "cannot read " + file.string() + " for play (" + errorOf(db.get(), rc) + ")";
        return {};
    }
    return db;
}

using K = StoreNoticeKind;

}  // namespace

// The steps of opening a save, each for one of the verdicts of the inspection.
class SqliteProgressStore::Opener {
  public:
    using Store = std::unique_ptr<SqliteProgressStore>;
    using Values = std::map<std::string, bool>;

    Opener(const OpenRequest& request, StoreNotice* notice)
        : request_(request),
          file_(request.dir.empty() ? fs::path() : request.dir / request.fileName),
          notice_(notice) {}

    Store run() {
        if (request_.dir.empty()) return inMemory({K::CannotSave}, "no save directory was found");
        if (std::string why; !prepareDirectory(&why)) return inMemory({K::CannotSave}, why);
        std::string detail;
        lock_ = SaveLock::take(file_, &detail);
        if (lock_.state() == SaveLock::State::HeldElsewhere) return alreadyOpen(detail);
        // Without a lock file (a read-only directory, a full disk) nothing can be written anyway.
        if (lock_.state() == SaveLock::State::Unavailable) warn(detail);

        Inspection found = save_inspection::inspect(file_);
        switch (found.verdict) {
            case Verdict::Fresh:
                return fresh({});
            case Verdict::HalfMade:
                return halfMade(found);
            case Verdict::Good:
                return good(found);
            case Verdict::Stale:
                return stale(found);
            case Verdict::Damaged:
                return setAside(found, K::PartlyUnreadable, K::PartlyUnreadableLeft,
                                K::PartlyUnreadableLeft);
            case Verdict::InUse:
                return inMemory({K::InUse}, file_.string() + " " + found.detail);
            case Verdict::Unusable:
                return inMemory({K::CannotSave}, file_.string() + " " + found.detail);
            case Verdict::Newer:
                return setAside(found, K::Newer, K::NewerLeft, K::NewerKeptNoNew);
            case Verdict::Broken:
                break;
        }
        return setAside(found, K::Unreadable, K::UnreadableLeft, K::UnreadableKeptNoNew);
    }

  private:
    void warn(const std::string& line) {
        if (request_.onWarning) request_.onWarning("progress store: " + line);
    }

    Store finish(Connection db, Values seed, StoreNotice notice) {
        if (notice_ != nullptr) *notice_ = notice;
        Store store(new SqliteProgressStore(file_, DbPtr(db.release()), request_.onWarning));
        store->lock_ = std::move(lock_);
        if (store->db_ && !store->prepareStatements()) {
            warn("cannot prepare the statements of " + file_.string() + " (" +
                 sqlite3_errmsg(store->db_.get()) + "); progress is kept in memory only");
            store->dropConnection();
        }
        if (!store->db_) store->seedMemory(std::move(seed));
        return store;
    }

    Store inMemory(StoreNotice notice, const std::string& why, Values seed = {}) {
        warn(why + "; progress is kept in memory only");
        return finish({}, std::move(seed), std::move(notice));
    }

    bool prepareDirectory(std::string* why) {
        std::error_code ec;
        const fs::path& dir = request_.dir;
        bool created = fs::create_directories(dir, ec);
        if (ec) {
            *why = "cannot create the save directory " + dir.string() + " (" + ec.message() + ")";
            return false;
        }
        if (created) {
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
            if (ec)
                warn("cannot make " + dir.string() + " private to its owner (" + ec.message() +
                     ")");
        }
        return true;
    }

    // Another copy of the game plays on this save: show what it holds, touch nothing.
    Store alreadyOpen(const std::string& detail) {
        Inspection found = save_inspection::inspect(file_);
        Values seed;
        if (found.verdict == Verdict::Good || found.verdict == Verdict::Damaged)
            seed = std::move(found.values);
        return inMemory({K::AlreadyOpen}, detail, std::move(seed));
    }

    // A new save; `seed` (the good rows of a damaged save) is written into it at once.
    Store fresh(Values seed, StoreNotice notice = {}) {
        std::string error, warning;
        Connection db = createFresh(file_, &error, &warning);
        if (!warning.empty()) warn(warning);
        if (!db) return inMemory({K::CannotSave}, error, std::move(seed));
        Store store = finish(std::move(db), {}, std::move(notice));
        for (const auto& [key, value] : seed) store->write(key, value);
        return store;
    }

    Store halfMade(const Inspection& found) {
        warn(file_.string() + " " + found.detail + "; it holds nothing and a new save is made");
        for (const fs::path& journal : found.companions) {
            std::error_code ignored;
            fs::remove(journal, ignored);
        }
        return fresh({});
    }

    Store good(Inspection& found) {
        std::string error, warning;
        Connection db = openExisting(file_, found.version, &error, &warning);
        if (!warning.empty()) warn(warning);
        // The save can be read but not written: load it, so that the player can still continue,
        // and keep this session's progress in memory on top of it.
        if (!db) return inMemory({K::ReadOnly}, error, std::move(found.values));
        // The values also seed the memory fallback, should the statements fail to prepare.
        return finish(std::move(db), std::move(found.values), {});
    }

    // The save is good alone; what lies beside it is some other database's and goes aside.
    Store stale(Inspection& found) {
        warn(file_.string() + " " + found.detail);
        std::string error;
        fs::path kept = moveAside(file_, found.companions, "stale", &error);
        if (kept.empty())
            return inMemory({K::ReadOnly}, "cannot set aside: " + error, std::move(found.values));
        warn("kept " + found.companions.front().filename().string() + " as " +
             kept.filename().string());
        Inspection again = save_inspection::inspect(file_);
        if (again.verdict != Verdict::Good) return inMemory({K::ReadOnly}, again.detail);
        return good(again);
    }

    // Keeps the save aside byte for byte and starts a new one, holding the rows that passed their
    // checks when the save was only partly damaged.
    Store setAside(Inspection& found, K started, K left, K keptNoNew) {
        warn(file_.string() + " " + found.detail);
        Values good = found.verdict == Verdict::Damaged ? std::move(found.values) : Values{};
        found.reader.reset();
        std::string error;
        fs::path kept = moveAside(file_, saveAndCompanions(file_), "broken", &error);
        if (kept.empty())
            return inMemory({left}, "cannot keep " + file_.string() + " aside: " + error,
                            std::move(good));
        warn("kept the save as " + kept.string());
        const std::string keptAs = kept.filename().string();
        std::string warning;
        Connection db = createFresh(file_, &error, &warning);
        if (!warning.empty()) warn(warning);
        if (!db) return inMemory({keptNoNew, keptAs}, error, std::move(good));
        Store store = finish(std::move(db), {}, {started, keptAs});
        for (const auto& [key, value] : good) store->write(key, value);
        return store;
    }

    const OpenRequest& request_;
    const fs::path file_;
    StoreNotice* notice_;
    SaveLock lock_;
};

void SqliteProgressStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteProgressStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteProgressStore::SqliteProgressStore(fs::path file, DbPtr db, WarningSink onWarning)
    : file_(std::move(file)), onWarning_(std::move(onWarning)), db_(std::move(db)) {}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::open(const OpenRequest& request,
                                                               StoreNotice* notice) {
    return Opener(request, notice).run();
}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::open(const fs::path& dir,
                                                               std::string* playerNotice,
                                                               WarningSink onWarning) {
    StoreNotice notice;
    auto store = open(OpenRequest{dir, "progress.db", std::move(onWarning)}, &notice);
    if (playerNotice != nullptr) *playerNotice = noticeText(notice, "en");
    return store;
}

SqliteProgressStore::~SqliteProgressStore() {
    if (db_) {
        retryPending();
        checkpoint("close");
        if (!pending_.empty()) {
            std::string line = "progress store: " + std::to_string(pending_.size()) +
                               " change(s) could not be saved before closing:";
            for (const auto& [key, value] : pending_) line += " " + key;
            warn(line);
        }
    }
    if (std::size_t lost = unsavedWrites(); lost > 0) tell({K::LostAtClose, {}, lost});
}

std::size_t SqliteProgressStore::unsavedWrites() const {
    if (!db_) return writtenInMemory_.size();
    std::size_t count = 0;
    for (const auto& [key, value] : pending_) count += value.has_value() ? 1 : 0;
    return count;
}

bool SqliteProgressStore::prepareStatements() {
    auto prepare = [&](const char* sql, StmtPtr& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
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

void SqliteProgressStore::dropConnection() {
    writeStmt_.reset();
    readStmt_.reset();
    existsStmt_.reset();
    eraseStmt_.reset();
    keysStmt_.reset();
    db_.reset();
}

void SqliteProgressStore::seedMemory(std::map<std::string, bool> values) {
    for (auto& [key, value] : values) pending_.insert_or_assign(key, value);
}

namespace {

// Leaves a kept statement ready for its next use however the current one ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

int SqliteProgressStore::commit(std::string_view key, PendingValue value) {
    if (injectedFailures_ > 0) {
        --injectedFailures_;
        return SQLITE_FULL;
    }
    sqlite3_stmt* stmt = value ? writeStmt_.get() : eraseStmt_.get();
    StatementUse use{stmt};
    int rc = bindKey(stmt, key);
    if (rc == SQLITE_OK && value) {
        rc = sqlite3_bind_int(stmt, 2, *value ? 1 : 0);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int64(stmt, 3, save_format::rowChecksum(key, *value));
    }
    if (rc != SQLITE_OK) return rc;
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
    for (auto it = pending_.begin(); it != pending_.end();) {
        int rc = commit(it->first, it->second);
        if (rc == SQLITE_OK) {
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
    pending_.insert_or_assign(std::string(key), value);
    if (!db_) writtenInMemory_.insert(std::string(key));
    retryPending();
    return db_ && pending_.find(key) == pending_.end();
}

void SqliteProgressStore::erase(std::string_view key) {
    if (!db_) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        if (auto it = writtenInMemory_.find(key); it != writtenInMemory_.end())
            writtenInMemory_.erase(it);
        return;
    }
    if (!save_format::isValidKey(key)) return;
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
    if (rc != SQLITE_DONE && !readFailureWarned_) {
        readFailureWarned_ = true;
        warn("progress store: could not look up \"" + std::string(key) + "\" (" +
             errorOf(db_.get(), rc) + ")");
    }
    return false;
}

bool SqliteProgressStore::read(std::string_view key) const {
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
