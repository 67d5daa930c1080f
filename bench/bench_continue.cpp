// Continue from a full save: the continue operation with its 41 loads and 40 stages, run to idle
// on the virtual clock, so the authored 4 s white-out costs nothing but its steps. The save is a
// real SQLite file.

#include <benchmark/benchmark.h>

#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "bench/support/temp_dir.h"
#include "engine/store/sqlite_progress_store.h"

namespace se::bench {
namespace {

void BM_ContinueFromFullSave(benchmark::State& state) {
    const Content& c = content();
    TempDir dir;
    std::string notice;
    auto store = SqliteProgressStore::open(dir.path(), &notice);
    for (const auto& k : allProgressKeys()) store->write(k, true);
    store->flush();
    Services services;
    services.store = store.get();
    Samples s;
    for (auto _ : state) {
        Runtime rt(*c.def, c.types, services);
        content::Diagnostics diag;
        rt.start(diag);
        // The title is on screen: every start-up has run.
        rt.frame(Runtime::kFrame);
        std::string why;
        const double t = timeMicros([&] {
            rt.call("Item.PushButtonConti", &why);
            for (int n = 0; n < 10000 && rt.runToNextCall(); ++n) {
            }
        });
        s.add(t);
        state.SetIterationTime(t / 1e6);
    }
    s.report(state);
}
BENCHMARK(BM_ContinueFromFullSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
