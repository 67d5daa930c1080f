#include "engine/store/save_examination.h"

#include <array>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/store/save_files.h"
#include "engine/store/save_format.h"

namespace se::save_examination {

namespace fs = std::filesystem;
using namespace sqlite;
using save_files::companion;
using save_files::hasContent;

const char* const kCreateTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL, checksum INTEGER NOT "
    "NULL)";

namespace {

// Errors that say nothing about the file itself: another copy of the game holds it, or memory
// ran out. Moving such a file aside would start the player over for no reason.
bool isTransient(int rc) {
    int primary = primaryCode(rc);
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Errors of reaching the file rather than of what it holds: a read-only directory or a full
// disk refuses SQLite the -shm index that even a read-only look at a WAL save needs.
bool isAccessError(int rc) {
    int primary = primaryCode(rc);
    return primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL ||
           primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

Inspection verdict(Verdict v, std::string detail, int code = SQLITE_OK) {
    Inspection found;
    found.verdict = v;
    found.detail = std::move(detail);
    found.code = code;
    return found;
}

Inspection rejected(int rc, std::string detail) {
    return verdict(isTransient(rc) ? Verdict::InUse : Verdict::Broken, std::move(detail), rc);
}

struct Column {
    std::string name, type;
    int notNull, primaryKey;
    bool operator==(const Column&) const = default;
};

// The columns of the progress table in each format version this game reads.
std::vector<Column> columnsOfVersion(int version) {
    std::vector<Column> columns = {{"key", "TEXT", 0, 1}, {"value", "INTEGER", 1, 0}};
    if (version >= 2) columns.push_back({"checksum", "INTEGER", 1, 0});
    return columns;
}

bool hasOurSchema(sqlite3* db, int version, std::string* detail) {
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
    std::vector<Column> columns;
    rc = query(db, "PRAGMA table_info(progress)", [&](sqlite3_stmt* row) {
        columns.push_back({columnText(row, 1), columnText(row, 2), sqlite3_column_int(row, 3),
                           sqlite3_column_int(row, 5)});
    });
    if (rc != SQLITE_OK || columns != columnsOfVersion(version)) {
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

std::optional<std::int64_t> integerColumn(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(row, column);
}

// Reads every row and checks each against what the game writes; the good ones go to `found`.
int readRows(sqlite3* db, int version, Inspection& found) {
    std::vector<std::string> problems;
    const char* sql = version >= 2 ? "SELECT key, value, checksum FROM progress"
                                   : "SELECT key, value FROM progress";
    int rc = query(db, sql, [&](sqlite3_stmt* row) {
        const std::string key = columnText(row, 0);
        save_format::StoredRow stored{key, integerColumn(row, 1),
                                      version >= 2 ? integerColumn(row, 2) : std::nullopt};
        if (auto problem = save_format::rowProblem(stored, version)) {
            problems.push_back(*problem);
        } else {
            found.values.emplace(key, *stored.value == 1);
        }
    });
    if (rc == SQLITE_OK && !problems.empty()) {
        found.verdict = Verdict::Damaged;
        found.detail = "holds " + std::to_string(problems.size()) +
                       " row(s) the game did not write: " + problems.front();
        if (problems.size() > 1) found.detail += ", and more";
    }
    return rc;
}

Inspection inspectDatabase(const fs::path& file, bool immutable) {
    sqlite3* raw = nullptr;
    // Never through a link: the save directory's entries are the game's own files.
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    std::string name = file.native();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = fileUri(file, "immutable=1");
    }
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return rejected(rc, "cannot be opened (" + errorOf(raw, rc) + ")");
    auto cannotRead = [&](int code) {
        return rejected(code, "cannot be read (" + errorOf(db.get(), code) + ")");
    };

    std::vector<std::string> problems;
    rc = query(db.get(), "PRAGMA quick_check",
               [&](sqlite3_stmt* row) { problems.push_back(columnText(row, 0)); });
    if (rc != SQLITE_OK) return cannotRead(rc);
    if (problems != std::vector<std::string>{"ok"}) {
        return verdict(
            Verdict::Broken,
            "fails its integrity check (" + (problems.empty() ? "" : problems.front()) + ")",
            SQLITE_CORRUPT);
    }

    int version = 0;
    rc = query(db.get(), "PRAGMA user_version",
               [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) return cannotRead(rc);

    if (version == 0) {
        // An SQLite file with nothing in it (the creation of a save was cut short after the
        // first page) holds no progress; anything else without a version is not ours.
        bool empty = true;
        rc = query(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1",
                   [&](sqlite3_stmt*) { empty = false; });
        if (rc != SQLITE_OK) return cannotRead(rc);
        if (empty) return verdict(Verdict::Fresh, {});
        return verdict(Verdict::Broken, "is an SQLite file of another kind");
    }
    if (version > save_format::kVersion) {
        return verdict(Verdict::Newer, "has format version " + std::to_string(version) +
                                           ", newer than this game's " +
                                           std::to_string(save_format::kVersion));
    }
    if (version < save_format::kOldestReadable) {
        return verdict(Verdict::Broken, "has unknown format version " + std::to_string(version));
    }

    Inspection good = verdict(Verdict::Good, {});
    good.version = version;
    if (!hasOurSchema(db.get(), version, &good.detail))
        return verdict(Verdict::Broken, good.detail);
    rc = readRows(db.get(), version, good);
    if (rc != SQLITE_OK) return cannotRead(rc);
    good.reader = std::move(db);
    return good;
}

// A rollback journal that is hot (its header is whole) and was written when the database had no
// pages: whatever the transaction it guards put in the file never committed. The old store's
// creation of a save, cut short, leaves exactly this beside a small file.
bool isJournalOfEmptyDatabase(const fs::path& journal) {
    if (!hasContent(journal)) return false;
    std::ifstream in(journal, std::ios::binary);
    std::array<unsigned char, 20> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9,
                                                     0x20, 0xa1, 0x63, 0xd7};
    if (!std::equal(kMagic.begin(), kMagic.end(), header.begin())) return false;
    const std::uint32_t pages = (std::uint32_t{header[16]} << 24) |
                                (std::uint32_t{header[17]} << 16) |
                                (std::uint32_t{header[18]} << 8) | header[19];
    return pages == 0;
}

// A good save read alone, ignoring what lies beside it: what lies beside it belongs to some
// other database and is set aside instead of the save.
Inspection asStale(Inspection alone, std::vector<fs::path> companions) {
    alone.verdict = Verdict::Stale;
    alone.detail = "has beside it " + companions.front().filename().string() +
                   ", which belongs to another database";
    alone.companions = std::move(companions);
    alone.reader.reset();
    return alone;
}

Inspection staleIfAloneIsGood(const fs::path& file, std::vector<fs::path> companions,
                              Inspection otherwise) {
    Inspection alone = inspectDatabase(file, true);
    if (alone.verdict != Verdict::Good) return otherwise;
    return asStale(std::move(alone), std::move(companions));
}

Inspection halfMade(const fs::path& journal) {
    Inspection half = verdict(Verdict::HalfMade, "was never finished");
    half.companions = {journal};
    return half;
}

std::vector<fs::path> presentCompanions(const fs::path& file, bool linksOnly) {
    std::vector<fs::path> out;
    for (const char* suffix : save_files::kCompanions) {
        fs::path c = companion(file, suffix);
        if (linksOnly ? save_files::isLink(c) : save_files::present(c)) out.push_back(c);
    }
    return out;
}

}  // namespace

// Looks at the save through a read-only connection, so that nothing is written to a file that
// may have to be kept aside untouched: a read-write connection would replay a foreign journal or
// checkpoint a foreign WAL into the file when it closes.
Inspection inspect(const fs::path& file) {
    std::error_code ec;
    auto status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        // A journal without its save holds progress that SQLite would throw away when it creates
        // the new file, so it is kept aside like a broken save.
        if (hasContent(companion(file, "-wal")))
            return verdict(Verdict::Broken, "is missing but its journal was left behind");
        return verdict(Verdict::Fresh, {});
    }
    if (ec) return verdict(Verdict::Unusable, "cannot be examined (" + ec.message() + ")");
    // The link itself is kept aside; whatever it points at is never opened, chmod'ed or written.
    if (fs::is_symlink(status))
        return verdict(Verdict::Broken, "is a symbolic link, which the game does not follow");
    if (!fs::is_regular_file(status)) return verdict(Verdict::Unusable, "is not a regular file");

    const fs::path journal = companion(file, "-journal");
    if (!hasContent(file)) {
        // SQLite writes the first page of a database only with its first transaction, so an empty
        // file is what a crash while creating the save leaves behind. It holds no progress.
        if (hasContent(companion(file, "-wal")))
            return verdict(Verdict::Broken, "is empty but a journal was left beside it");
        if (isJournalOfEmptyDatabase(journal)) return halfMade(journal);
        return verdict(Verdict::Fresh, {});
    }
    if (auto links = presentCompanions(file, true); !links.empty()) {
        return staleIfAloneIsGood(
            file, links, verdict(Verdict::Broken, "has a symbolic link beside it as its journal"));
    }
    if (hasContent(journal)) {
        // The game's saves never use a rollback journal once they are made, and SQLite would
        // replay one into the save when it opens it for writing.
        Inspection alone = inspectDatabase(file, true);
        if (alone.verdict == Verdict::Good) return asStale(std::move(alone), {journal});
        if (isJournalOfEmptyDatabase(journal)) return halfMade(journal);
    }

    Inspection found = inspectDatabase(file, false);
    // With no journal content beside it the main file is the whole save, and it can be read as
    // an immutable file when SQLite cannot build its index. The failed look may itself have left
    // an empty -wal behind, which holds nothing.
    if (found.verdict == Verdict::Broken && isAccessError(found.code) &&
        !hasContent(companion(file, "-wal"))) {
        return inspectDatabase(file, true);
    }
    if ((found.verdict == Verdict::Broken || found.verdict == Verdict::Newer) &&
        !isAccessError(found.code)) {
        if (auto beside = presentCompanions(file, false); !beside.empty())
            return staleIfAloneIsGood(file, std::move(beside), std::move(found));
    }
    return found;
}

}  // namespace se::save_examination
