// The page's IndexedDB (indexeddb_store.js, web_pre.js) wired to the browser's progress store.

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/device/web/indexeddb_progress_store.h"
#include "engine/device/web/web_device.h"

extern "C" {
void se_idb_submit(int id, const char* key, int value);
char* se_idb_saved_json();
char* se_idb_refusal();
}

namespace se {

namespace {

// The store of the running game: the page reports to it. There is one game per page.
IndexedDbProgressStore* current = nullptr;

std::optional<std::string> savedJson() {
    char* json = se_idb_saved_json();
    if (!json) return std::nullopt;
    std::string text(json);
    std::free(json);
    return text;
}

std::string refusal() {
    char* why = se_idb_refusal();
    std::string text(why ? why : "");
    std::free(why);
    return text;
}

IndexedDbProgressStore::Channel pageChannel(std::function<void(const std::string&)> tell) {
    IndexedDbProgressStore::Channel c;
    c.submit = [](int id, std::string_view key, std::optional<bool> value) {
        se_idb_submit(id, std::string(key).c_str(), value ? (*value ? 1 : 0) : -1);
    };
    c.tellPlayer = std::move(tell);
    return c;
}

// The store the page reports to while it lives.
class PageStore final : public IndexedDbProgressStore {
  public:
    PageStore(std::function<void(const std::string&)> tellPlayer, StoreSinks sinks)
        : IndexedDbProgressStore(savedJson(), refusal(), pageChannel(std::move(tellPlayer)),
                                 std::move(sinks)) {
        current = this;
    }
    ~PageStore() override {
        if (current == this) current = nullptr;
    }
};

}  // namespace

StoreOpener indexedDbStoreOpener(std::function<void(const std::string&)> tellPlayer) {
    return [tellPlayer](const StoreRequest&, StoreSinks sinks,
                        StoreNotice*) -> std::unique_ptr<ProgressStore> {
        return std::make_unique<PageStore>(tellPlayer, std::move(sinks));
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
