#pragma once
// How a front-end that brings its own store hands it to the session: the browser gives its
// IndexedDB store. Without one the session opens the build's own (open_store.h): SQLite on the
// desktop, memory that lasts the process in a wasm build run under node. Either way the session
// sees only the game's store interface and the sinks.

#include <functional>
#include <memory>

#include "engine/store/open_store.h"

namespace se {

// Opens the store; never fails (a store that cannot keep anything keeps it in memory). What the
// player must be told about the save found, if anything, goes to *found. The sinks may be called
// until the store is destroyed.
using StoreOpener = std::function<std::unique_ptr<ProgressStore>(
    const StoreRequest& request, StoreSinks sinks, StoreNotice* found)>;

}  // namespace se
