#pragma once
// How the session opens the progress store of the build without knowing which one it is: the
// SQLite file on the desktop (sqlite_progress_store.h), IndexedDB in the browser. Every store
// keeps the format and the checks of save_format.h and raises the notices of store_notice.h.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/store_notice.h"
#include "platform/progress_store.h"

namespace se {

// One line for the developer's log; never shown to the player.
using StoreWarningSink = std::function<void(std::string_view line)>;
// Something to tell the player about their progress during play or at close.
using StoreNoticeSink = std::function<void(const StoreNotice& notice)>;
// Fired once a write has been committed, so that it survives the process being killed. The
// sequence number counts committed writes from 1 since the store was opened.
using StoreWriteSink =
    std::function<void(std::string_view key, bool value, std::uint64_t sequence)>;

struct StoreRequest {
    std::filesystem::path dir;
    // The game's own save: a file in `dir` on the desktop, a database in the browser.
    std::string name;
};

// Whatever the sinks capture must outlive the store: a store may still warn, tell the player and
// complete writes while it closes.
struct StoreSinks {
    StoreWarningSink onWarning;
    StoreNoticeSink onNotice;
    StoreWriteSink onWriteCompleted;
};

// Opens the store of this build. Never fails: a store that cannot keep progress keeps it in
// memory. *notice gets what to tell the player at start, or None.
std::unique_ptr<ProgressStore> openProgressStore(const StoreRequest& request, StoreSinks sinks,
                                                 StoreNotice* notice);

}  // namespace se
