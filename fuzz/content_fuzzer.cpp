// Fuzzes the content loader and the runtime's build of a scene: any text becomes either a clean
// list of problems or a scene whose behaviours bind and start. Run under ASan and UBSan (preset
// `fuzz`); scripts/reliability.sh runs it for a bounded time, seeded with the real content.

#include <cstddef>
#include <cstdint>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"
#include "fuzz/fuzz_input.h"
#include "game/behaviours.h"

namespace {

const se::BehaviourTypes& gameTypes() {
    static const se::BehaviourTypes types = [] {
        se::BehaviourTypes t;
        se::registerGameBehaviours(t);
        return t;
    }();
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace se;
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(fuzz::kRootFile, fuzz::splitFiles(data, size), diag);
    if (!def) return 0;
    MemoryProgressStore store;
    Services services;
    services.store = &store;
    Runtime rt(*def, gameTypes(), services);
    if (!rt.start(diag)) return 0;
    // A few frames run every start-up and the first updates and routines.
    for (int n = 0; n < 3; ++n) rt.frame(Runtime::kFrame);
    return 0;
}
