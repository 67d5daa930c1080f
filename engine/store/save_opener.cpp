// Opening a save: the steps for each verdict of the read-only look (save_examination.cpp), and
// making a new save whole before it takes its place.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/store/save_examination.h"
#include "engine/store/save_format.h"
#include "engine/store/sqlite_progress_store.h"
#include "engine/store/sqlite_util.h"

namespace se {

namespace fs = std::filesystem;
using namespace sqlite;
using namespace save_files;
using save_examination::Inspection;
using save_examination::Verdict;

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
        std::string create = std::string(save_examination::kCreateTable) +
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
    // What lies beside the place and is not the new save's goes aside first: a rollback journal
    // SQLite would replay into it, and a link SQLite would follow for its journal.
    std::vector<fs::path> unsafe;
    for (const char* suffix : kCompanions) {
        const fs::path beside = companion(file, suffix);
        if (isLink(beside) || (std::string_view(suffix) == "-journal" && hasContent(beside)))
            unsafe.push_back(beside);
    }
    if (!unsafe.empty()) {
        std::string why;
        if (moveAside(file, unsafe, "stale", &why).empty()) {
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

        Inspection found = save_examination::inspect(file_);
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
        Inspection found = save_examination::inspect(file_);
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
        Inspection again = save_examination::inspect(file_);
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

}  // namespace se
