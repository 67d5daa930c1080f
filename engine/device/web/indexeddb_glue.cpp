// The page's IndexedDB (indexeddb_store.js, web_pre.js) wired to the browser's progress store.

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/device/web/indexeddb_progress_store.h"
#include "engine/device/web/web_device.h"

extern "C" {
void se_idb_submit(int id, const char* key, int value);
char* se_idb_saved_json();
char* se_idb_refusal();
int se_idb_newer();
char* se_idb_database();
}

namespace se {

namespace {

// The store of the running game: the page reports to it. There is one game per page.
IndexedDbProgressStore* current = nullptr;

std::string takeString(char* text) {
    std::string out(text ? text : "");
    std::free(text);
    return out;
}

// The store the page reports to while it lives.
class PageStore final : public IndexedDbProgressStore {
  public:
    PageStore(const Found& found, StoreSinks sinks, StoreNotice* notice)
        : IndexedDbProgressStore(found, submit, std::move(sinks), notice) {
        current = this;
    }
    ~PageStore() override {
        if (current == this) current = nullptr;
    }

  private:
    static void submit(int id, std::string_view key, std::optional<bool> value) {
        se_idb_submit(id, std::string(key).c_str(), value ? (*value ? 1 : 0) : -1);
    }
};

}  // namespace

StoreOpener indexedDbStoreOpener() {
    return [](StoreSinks sinks, StoreNotice* notice) -> std::unique_ptr<ProgressStore> {
        IndexedDbProgressStore::Found found;
        char* json = se_idb_saved_json();
        const std::optional<std::string> saved =
            json ? std::optional<std::string>(takeString(json)) : std::nullopt;
        if (saved) found.savedJson = *saved;
        found.refusal = takeString(se_idb_refusal());
        found.newer = se_idb_newer() != 0;
        found.database = takeString(se_idb_database());
        return std::make_unique<PageStore>(found, std::move(sinks), notice);
    };
}

}  // namespace se

extern "C" {
EMSCRIPTEN_KEEPALIVE void se_idb_completed(int id) {
    if (se::current) se::current->completed(id);
}
EMSCRIPTEN_KEEPALIVE void se_idb_stopped(const char* reason) {
    if (se::current) se::current->stopped(reason ? reason : "");
}
}
