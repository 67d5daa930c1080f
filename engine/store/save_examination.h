#pragma once
// The read-only look at whatever is found where the save should be, before anything writes to
// it: what it is, and the progress it holds. See the table in docs/store.md.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/sqlite_util.h"

namespace se::save_examination {

enum class Verdict {
    Fresh,     // nothing to keep: start a new save in place
    HalfMade,  // a save whose creation was cut short: it holds nothing, start a new one
    Good,      // a save this game reads (its version may be older than the current one)
    Damaged,   // a save with rows the game did not write: keep it aside, load the good rows
    Stale,     // a good save beside companions of another database: set those aside, load it
    Broken,    // unreadable, corrupt or of another kind: keep it aside
    Newer,     // written by a newer version of the game: keep it aside
    InUse,     // locked by another connection: leave it alone
    Unusable,  // something that is not a file: leave it alone
};

struct Inspection {
    Verdict verdict = Verdict::Fresh;
    std::string detail;
    // The rows that passed their checks (Good, Damaged, Stale).
    std::map<std::string, bool> values;
    int version = 0;
    // The SQLite result that decided the verdict, when there was one.
    int code = 0;
    // The companions to set aside (Stale) or that hold nothing (HalfMade).
    std::vector<std::filesystem::path> companions;
    // The read-only connection that found a good save, kept until the play connection is open: a
    // second connection of the process shares its journal index instead of building it anew.
    sqlite::Connection reader{};
};

Inspection inspect(const std::filesystem::path& file);

// The statement that makes the table of the current format, also used by an upgrade's check.
extern const char* const kCreateTable;

}  // namespace se::save_examination
