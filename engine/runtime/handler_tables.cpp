#include "engine/runtime/handler_tables.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace se {

void attachHandlerIndex(Behaviour& b) {
    // Runtimes may be built on several threads (tests, tools); the table is shared by all.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const HandlerIndex>> byClass;
    Registry& reg = b.registry();
    std::lock_guard<std::mutex> lock(mutex);
    auto& shared = byClass[b.typeName()];
    if (!shared)
        shared = std::make_shared<const HandlerIndex>(reg);
    else if (!shared->fits(reg)) {
        // An instance that registered other names than its class's first: an index of its own.
        reg.index = std::make_shared<const HandlerIndex>(reg);
        return;
    }
    reg.index = shared;
}

}  // namespace se
