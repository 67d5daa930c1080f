#pragma once
// How a session opens the progress store of one app run. The desktop keeps it in SQLite, the
// browser in IndexedDB, the wasm script runner in memory that lasts across restarts; the session
// sees only the game's store interface and these two sinks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/store_notice.h"
#include "platform/progress_store.h"

namespace se {

struct StoreSinks {
    // One line for the developer's log; never shown to the player.
    std::function<void(std::string_view line)> warning;
    // A write has become durable. The sequence counts durable writes from 1 since the store was
    // opened, so a test that kills the game can tell which milestones were kept.
    std::function<void(std::string_view key, bool value, std::uint64_t sequence)> writeCompleted;
    // Something to tell the player about their progress during play or at close; the session
    // words it in the player's language.
    std::function<void(const StoreNotice& notice)> playerNotice;
};

// Opens the store; never fails (a store that cannot keep anything keeps it in memory). What the
// player must be told about the save found, if anything, goes to *found. The sinks may be called
// until the store is destroyed.
using StoreOpener =
    std::function<std::unique_ptr<ProgressStore>(StoreSinks sinks, StoreNotice* found)>;

// The platform's own store for saves in `saveDir`: SQLite on the desktop; in a wasm build, memory
// kept for the life of the process, one per folder, so that a script's restart finds its saves.
StoreOpener platformStoreOpener(const std::string& saveDir);

}  // namespace se
