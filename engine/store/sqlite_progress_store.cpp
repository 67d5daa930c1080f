#include "engine/store/sqlite_progress_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <system_error>
#include <utility>

namespace se {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "progress.db";
// The format version written to PRAGMA user_version. Raise it with every change of the table, and
// teach inspect() to read the older versions it replaces.
constexpr int kFormatVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// Files SQLite keeps beside the save. A save moved aside takes them along, since the journal may
// hold the most recent part of the progress.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr const char* kUntilClosed = " will be kept only until the game is closed.";

fs::path companion(const fs::path& file, const char* suffix) {
    return fs::path(file.native() + suffix);
}

bool present(const fs::path& path) {
    std::error_code ec;
    // symlink_status, so that even a dangling link counts as taken when choosing a name.
    return fs::exists(fs::symlink_status(path, ec));
}

bool hasContent(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

std::string describe(int rc) {
    return sqlite3_errstr(rc);
}

// A connection used while the store is being opened, before it belongs to a store.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Runs one statement to the end, handing each row to onRow. Returns SQLITE_OK or the error.
template <typename OnRow>
int query(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string errorOf(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return describe(rc);
}

// What is found where the save should be.
enum class Verdict {
    Fresh,     // nothing to keep: start a new save in place
    Good,      // a save of this format
    Broken,    // unreadable, corrupt or of another kind: keep it aside
    Newer,     // written by a newer version of the game: keep it aside
    InUse,     // locked by another connection: leave it alone
    Unusable,  // something that is not a file: leave it alone
};

struct Inspection {
    Verdict verdict = Verdict::Fresh;
    std::string detail;
    std::map<std::string, bool> values;
    // The SQLite result that decided the verdict, when there was one.
    int code = SQLITE_OK;
    // The read-only connection that found a good save, kept until the play connection is open: a
    // second connection of the process shares its journal index instead of building it anew.
    Connection reader{};
};

// Errors that say nothing about the file itself: another copy of the game holds it, or memory
// ran out. Moving such a file aside would start the player over for no reason.
bool isTransient(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

Inspection rejected(int rc, std::string detail) {
    return {isTransient(rc) ? Verdict::InUse : Verdict::Broken, std::move(detail), {}, rc};
}

bool hasOurSchema(sqlite3* db, std::string* detail) {
    std::set<std::pair<std::string, std::string>> objects;
    int rc = query(db, "SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* row) {
        objects.emplace(columnText(row, 0), columnText(row, 1));
    });
    if (rc != SQLITE_OK) {
        *detail = "cannot list its tables (" + errorOf(db, rc) + ")";
        return false;
    }
    const std::set<std::pair<std::string, std::string>> expected = {
        {"table", "progress"}, {"index", "sqlite_autoindex_progress_1"}};
    if (objects != expected) {
        *detail = "its tables are not those of a progress store";
        return false;
    }
    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    std::vector<Column> columns;
    rc = query(db, "PRAGMA table_info(progress)", [&](sqlite3_stmt* row) {
        columns.push_back({columnText(row, 1), columnText(row, 2), sqlite3_column_int(row, 3),
                           sqlite3_column_int(row, 5)});
    });
    const std::vector<Column> ours = {{"key", "TEXT", 0, 1}, {"value", "INTEGER", 1, 0}};
    if (rc != SQLITE_OK || columns != ours) {
        *detail = "its progress table has other columns";
        return false;
    }
    return true;
}

// A file: URI for path, for opening with URI parameters.
std::string fileUri(const fs::path& path, const char* parameters) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.native()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    return uri + "?" + parameters;
}

Inspection inspectDatabase(const fs::path& file, bool immutable) {
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    std::string name = file.native();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = fileUri(file, "immutable=1");
    }
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return rejected(rc, "cannot be opened (" + errorOf(raw, rc) + ")");

    std::vector<std::string> problems;
    rc = query(db.get(), "PRAGMA quick_check",
               [&](sqlite3_stmt* row) { problems.push_back(columnText(row, 0)); });
    if (rc != SQLITE_OK) return rejected(rc, "cannot be read (" + errorOf(db.get(), rc) + ")");
    if (problems != std::vector<std::string>{"ok"}) {
        return {Verdict::Broken,
                "fails its integrity check (" + (problems.empty() ? "" : problems.front()) + ")",
                {},
                SQLITE_CORRUPT};
    }

    int version = 0;
    rc = query(db.get(), "PRAGMA user_version",
               [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) return rejected(rc, "cannot be read (" + errorOf(db.get(), rc) + ")");

    if (version == 0) {
        // An SQLite file with nothing in it (the creation of a save was cut short after the
        // first page) holds no progress; anything else without a version is not ours.
        bool empty = true;
        rc = query(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1",
                   [&](sqlite3_stmt*) { empty = false; });
        if (rc != SQLITE_OK) return rejected(rc, "cannot be read (" + errorOf(db.get(), rc) + ")");
        if (empty) return {Verdict::Fresh, {}, {}, SQLITE_OK};
        return {Verdict::Broken, "is an SQLite file of another kind", {}, SQLITE_OK};
    }
    if (version > kFormatVersion) {
        return {Verdict::Newer,
                "has format version " + std::to_string(version) + ", newer than this game's " +
                    std::to_string(kFormatVersion),
                {},
                SQLITE_OK};
    }
    if (version != kFormatVersion) {
        return {Verdict::Broken,
                "has unknown format version " + std::to_string(version),
                {},
                SQLITE_OK};
    }

    Inspection good{Verdict::Good, {}, {}, SQLITE_OK};
    if (!hasOurSchema(db.get(), &good.detail)) {
        return {Verdict::Broken, good.detail, {}, SQLITE_OK};
    }
    rc = query(db.get(), "SELECT key, value FROM progress", [&](sqlite3_stmt* row) {
        good.values.emplace(columnText(row, 0), sqlite3_column_int64(row, 1) != 0);
    });
    if (rc != SQLITE_OK) return rejected(rc, "cannot be read (" + errorOf(db.get(), rc) + ")");
    good.reader = std::move(db);
    return good;
}

// Looks at the save through a read-only connection, so that nothing is written to a file that
// may have to be kept aside untouched: a read-write connection would replay a foreign journal or
// checkpoint a foreign WAL into the file when it closes.
Inspection inspect(const fs::path& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        // A journal without its save holds progress that SQLite would throw away when it creates
        // the new file, so it is kept aside like a broken save.
        if (hasContent(companion(file, "-wal"))) {
            return {Verdict::Broken, "is missing but its journal was left behind", {}, SQLITE_OK};
        }
        return {Verdict::Fresh, {}, {}, SQLITE_OK};
    }
    if (ec) {
        return {Verdict::Unusable, "cannot be examined (" + ec.message() + ")", {}, SQLITE_OK};
    }
    if (!fs::is_regular_file(status)) {
        return {Verdict::Unusable, "is not a regular file", {}, SQLITE_OK};
    }
    if (!hasContent(file)) {
        // SQLite writes the first page of a database only with its first transaction, so an empty
        // file is what a crash while creating the save leaves behind. It holds no progress.
        if (hasContent(companion(file, "-wal"))) {
            return {Verdict::Broken, "is empty but a journal was left beside it", {}, SQLITE_OK};
        }
        return {Verdict::Fresh, {}, {}, SQLITE_OK};
    }

    Inspection found = inspectDatabase(file, false);
    // Even a read-only connection to a WAL database needs its -shm index, which a read-only
    // directory does not let it create and a full disk does not let it grow (SQLite then reports
    // an I/O error or a full disk, not a bad file). With no journal content beside it the main
    // file is the whole save, and it can be read as an immutable file instead. The failed look
    // may itself have left an empty -wal behind, which holds nothing.
    const int primary = found.code & 0xff;
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL) &&
        !hasContent(companion(file, "-wal"))) {
        return inspectDatabase(file, true);
    }
    return found;
}

// Moves the save and its companions to the first free name progress.db.broken-N. Returns the name
// given to the first file moved, or an empty path (and *error) when nothing could be moved.
fs::path moveAside(const fs::path& file, std::string* error) {
    std::vector<fs::path> sources;
    if (present(file)) sources.push_back(file);
    for (const char* suffix : kCompanions) {
        if (present(companion(file, suffix))) sources.push_back(companion(file, suffix));
    }

    constexpr int kMaxKept = 10000;
    for (int n = 1; n <= kMaxKept; ++n) {
        fs::path base(file.native() + ".broken-" + std::to_string(n));
        bool taken = present(base);
        for (const char* suffix : kCompanions) taken = taken || present(companion(base, suffix));
        if (taken) continue;

        std::vector<std::pair<fs::path, fs::path>> moved;
        for (const auto& source : sources) {
            fs::path target =
                source == file
                    ? base
                    : fs::path(base.native() + source.native().substr(file.native().size()));
            std::error_code ec;
            fs::rename(source, target, ec);
            if (ec) {
                *error = "cannot rename " + source.string() + " (" + ec.message() + ")";
                // Put back what was already moved: a save whose journal went elsewhere would
                // lose the journal's part of the progress.
                for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                    std::error_code ignored;
                    fs::rename(it->second, it->first, ignored);
                }
                return {};
            }
            moved.emplace_back(source, target);
        }
        return moved.empty() ? base : moved.front().second;
    }
    *error = "no free name to keep it under";
    return {};
}

void restrictToOwner(const fs::path& path, std::string* warning) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
    if (ec && warning->empty()) {
        *warning = "cannot make " + path.string() + " private to its owner (" + ec.message() + ")";
    }
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Opens a file already known to be a save (or empty) for play. Every write is its own autocommit
// transaction in the WAL; synchronous=NORMAL keeps a commit to one write() with no fsync, which
// still survives the game being killed, and the fsyncs happen at the checkpoints of flush() and
// close. The automatic checkpoint is off so that no frame ever pays for one.
Connection openForPlay(const fs::path& file, std::string* error) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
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

Connection createFresh(const fs::path& file, std::string* error, std::string* warning) {
    if (!present(file)) {
        // Created here rather than by SQLite so that the file is private from its first instant;
        // SQLite gives its journal files the mode of the database.
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            *error = "cannot create " + file.string() + " (" + std::generic_category().message(errno) + ")";
            return {};
        }
        ::close(fd);
    }
    restrictToOwner(file, warning);
    Connection db = openForPlay(file, error);
    if (!db) return {};
    std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                         "; PRAGMA user_version=" + std::to_string(kFormatVersion) + "; COMMIT;";
    int rc = execute(db.get(), create.c_str());
    if (rc != SQLITE_OK) {
        *error = "cannot create the progress table in " + file.string() + " (" +
                 errorOf(db.get(), rc) + ")";
        if (!sqlite3_get_autocommit(db.get())) execute(db.get(), "ROLLBACK");
        return {};
    }
    // Move the new table into the main file and sync it and its directory entry, so that the new
    // save is complete on disk before the first milestone is written.
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    syncDirectory(file.parent_path());
    return db;
}

Connection openExisting(const fs::path& file, std::string* error, std::string* warning) {
    restrictToOwner(file, warning);
    for (const char* suffix : kCompanions) {
        if (present(companion(file, suffix))) restrictToOwner(companion(file, suffix), warning);
    }
    Connection db = openForPlay(file, error);
    if (!db) return {};
    // The read-only look at the file succeeded; make sure this connection can read too (it needs
    // to create the WAL index, which a read-only directory refuses).
    int rc = query(db.get(), "SELECT count(*) FROM progress", [](sqlite3_stmt*) {});
    if (rc != SQLITE_OK) {
        *error = "cannot read " + file.string() + " for play (" + errorOf(db.get(), rc) + ")";
        return {};
    }
    return db;
}

}  // namespace

void SqliteProgressStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteProgressStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteProgressStore::SqliteProgressStore(fs::path file, DbPtr db, WarningSink onWarning)
    : file_(std::move(file)), onWarning_(std::move(onWarning)), db_(std::move(db)) {}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::open(const fs::path& dir,
                                                               std::string* playerNotice,
                                                               WarningSink onWarning) {
    std::string notice;
    auto warn = [&](const std::string& line) {
        if (onWarning) onWarning("progress store: " + line);
    };
    const fs::path file = dir.empty() ? fs::path() : dir / kFileName;

    auto finish = [&](Connection db, std::map<std::string, bool> seed) {
        if (playerNotice != nullptr) *playerNotice = notice;
        std::unique_ptr<SqliteProgressStore> store(
            new SqliteProgressStore(file, DbPtr(db.release()), onWarning));
        if (store->db_ && !store->prepareStatements()) {
            warn("cannot prepare the statements of " + file.string() + " (" +
                 sqlite3_errmsg(store->db_.get()) + "); progress is kept in memory only");
            store->writeStmt_.reset();
            store->readStmt_.reset();
            store->existsStmt_.reset();
            store->eraseStmt_.reset();
            store->keysStmt_.reset();
            store->db_.reset();
        }
        if (!store->db_) store->seedMemory(std::move(seed));
        return store;
    };
    auto inMemory = [&](std::string line, std::string why) {
        notice = std::move(line);
        warn(why + "; progress is kept in memory only");
        return finish({}, {});
    };
    const std::string cannotSave =
        std::string("Your progress cannot be saved on this device, so it") + kUntilClosed;

    if (dir.empty()) return inMemory(cannotSave, "no save directory was found");
    std::error_code ec;
    bool created = fs::create_directories(dir, ec);
    if (ec) {
        return inMemory(cannotSave, "cannot create the save directory " + dir.string() + " (" +
                                        ec.message() + ")");
    }
    if (created) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            warn("cannot make " + dir.string() + " private to its owner (" + ec.message() + ")");
        }
    }

    Inspection found = inspect(file);
    std::string error, warning;
    Connection db;
    switch (found.verdict) {
        case Verdict::Fresh:
            db = createFresh(file, &error, &warning);
            if (!warning.empty()) warn(warning);
            if (!db) return inMemory(cannotSave, error);
            return finish(std::move(db), {});

        case Verdict::Good:
            db = openExisting(file, &error, &warning);
            if (!warning.empty()) warn(warning);
            if (!db) {
                // The save can be read but not written: load it, so that the player can still
                // continue, and keep this session's progress in memory on top of it.
                notice = std::string(
                             "Your progress cannot be saved on this device right now; "
                             "what was saved before is loaded, and new progress") +
                         kUntilClosed;
                warn(error + "; progress is kept in memory only");
                return finish({}, std::move(found.values));
            }
            // The values also seed the memory fallback, should the statements fail to prepare.
            return finish(std::move(db), std::move(found.values));

        case Verdict::InUse:
            return inMemory(
                std::string("Your saved progress is in use by another copy of the game and was "
                            "left as it is; new progress") +
                    kUntilClosed,
                file.string() + " " + found.detail);

        case Verdict::Unusable:
            return inMemory(cannotSave, file.string() + " " + found.detail);

        case Verdict::Broken:
        case Verdict::Newer:
            break;
    }

    const std::string what = found.verdict == Verdict::Newer
                                 ? "Your saved progress comes from a newer version of the game"
                                 : "Your saved progress could not be read";
    warn(file.string() + " " + found.detail);
    fs::path kept = moveAside(file, &error);
    if (kept.empty()) {
        return inMemory(what + " and was left as it is; new progress" + kUntilClosed,
                        "cannot keep " + file.string() + " aside: " + error);
    }
    warn("kept the save as " + kept.string());
    db = createFresh(file, &error, &warning);
    if (!warning.empty()) warn(warning);
    if (!db) {
        return inMemory(what + "; it was kept as " + kept.filename().string() +
                            ", and new progress" + kUntilClosed,
                        error);
    }
    notice = what + "; it was kept as " + kept.filename().string() + " and a new save was started.";
    return finish(std::move(db), {});
}

SqliteProgressStore::~SqliteProgressStore() {
    if (!db_) return;
    retryPending();
    checkpoint("close");
    if (!pending_.empty()) {
        std::string line = "progress store: " + std::to_string(pending_.size()) +
                           " change(s) could not be saved before closing:";
        for (const auto& [key, value] : pending_) line += " " + key;
        warn(line);
    }
}

bool SqliteProgressStore::prepareStatements() {
    auto prepare = [&](const char* sql, StmtPtr& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO progress(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               writeStmt_) &&
           prepare("SELECT value FROM progress WHERE key = ?1", readStmt_) &&
           prepare("SELECT 1 FROM progress WHERE key = ?1", existsStmt_) &&
           prepare("DELETE FROM progress WHERE key = ?1", eraseStmt_) &&
           prepare("SELECT key FROM progress ORDER BY key", keysStmt_);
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
    if (rc == SQLITE_OK && value) rc = sqlite3_bind_int(stmt, 2, *value ? 1 : 0);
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
    }
    if (pending_.empty()) writeFailureWarned_ = false;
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

bool SqliteProgressStore::write(std::string_view key, bool value) {
    pending_.insert_or_assign(std::string(key), value);
    retryPending();
    return db_ && pending_.find(key) == pending_.end();
}

void SqliteProgressStore::erase(std::string_view key) {
    if (!db_) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        return;
    }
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
    if (rc == SQLITE_ROW) return sqlite3_column_int64(readStmt_.get(), 0) != 0;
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
