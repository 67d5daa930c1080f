#include "engine/script/store_opener.h"
#include "engine/store/sqlite_progress_store.h"

namespace se {

StoreOpener platformStoreOpener(const std::string& saveDir) {
    return [saveDir](StoreSinks sinks, std::string* notice) -> std::unique_ptr<ProgressStore> {
        auto store = SqliteProgressStore::open(saveDir, notice, sinks.warning);
        store->setOnWarning(sinks.warning);
        store->setOnWriteCompleted(sinks.writeCompleted);
        return store;
    };
}

}  // namespace se
