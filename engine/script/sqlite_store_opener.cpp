/*
 * Builds a callable that holds its own copy of the save directory and, when called, opens the
 * SQLite store there and attaches the sinks before handing over ownership.
 */
#include "engine/script/store_opener.h"
#include "engine/store/sqlite_progress_store.h"

namespace se {

StoreOpener platformStoreOpener(const std::string& saveDir) {
    return [saveDir](StoreSinks sinks, StoreNotice* found) -> std::unique_ptr<ProgressStore> {
        auto store = SqliteProgressStore::open({saveDir, "progress.db", sinks.warning}, found);
        store->setOnWarning(sinks.warning);
        store->setOnPlayerNotice(sinks.playerNotice);
        store->setOnWriteCompleted(sinks.writeCompleted);
        return store;
    };
}

}  // namespace se
