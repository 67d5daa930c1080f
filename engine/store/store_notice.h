#pragma once
// What a store has to tell the player about their saved progress, as one line in the player's
// language. Every store (the SQLite file, the browser's IndexedDB) raises the same notices.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace se {

enum class StoreNoticeKind {
    None,
    CannotSave,            // no file can be used at all
    ReadOnly,              // the old save is loaded, nothing new can be written
    AlreadyOpen,           // another copy of the game holds this save
    InUse,                 // something else holds a lock on the file
    Unreadable,            // kept aside, a new save started
    UnreadableLeft,        // could not be kept aside: left where it is
    UnreadableKeptNoNew,   // kept aside, but no new save could be made
    Newer,                 // from a newer game, kept aside, a new save started
    NewerLeft,             // from a newer game, left where it is
    NewerKeptNoNew,        // from a newer game, kept aside, no new save
    PartlyUnreadable,      // damaged rows: kept aside, the good ones loaded into a new save
    PartlyUnreadableLeft,  // damaged rows, could not be kept aside: the good ones loaded
    NotSaving,             // during play: writes fail, the game keeps them and retries
    SavingAgain,           // during play: the writes that failed are saved now
    LostAtClose,           // the game closes with `count` milestones unsaved
};

struct StoreNotice {
    StoreNotice() = default;
    StoreNotice(StoreNoticeKind k, std::string kept = {}, std::size_t n = 0)
        : kind(k), keptAs(std::move(kept)), count(n) {}

    StoreNoticeKind kind = StoreNoticeKind::None;
    std::string keptAs;     // the file name the save was kept under, when it was
    std::size_t count = 0;  // milestones, for LostAtClose

    explicit operator bool() const { return kind != StoreNoticeKind::None; }
};

// The line for the player in "en" or "ja" (anything else reads English); empty for None.
std::string noticeText(const StoreNotice& notice, std::string_view language);

}  // namespace se
