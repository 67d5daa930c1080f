// A tap, from the input event to the changed scene: every tap of the walkthrough (until it is
// written, of the navigation tour), each timed on its own. The store is in memory, so a
// milestone's write is not part of it; that write is measured on its own.

#include <benchmark/benchmark.h>

#include "bench/support/player.h"
#include "bench/support/samples.h"

namespace se::bench {
namespace {

void BM_Tap(benchmark::State& state) {
    const Content& c = content();
    static const std::vector<Step> steps = walkthroughSteps(c);
    Samples all;
    std::size_t taps = 0;
    for (auto _ : state) {
        Player p(c);
        std::vector<double> micros;
        p.runAll(steps, &micros);
        double sum = 0;
        for (double t : micros) {
            all.add(t);
            sum += t;
        }
        taps = micros.size();
        state.SetIterationTime(sum / 1e6);
    }
    all.report(state);
    state.counters["taps"] = static_cast<double>(taps);
}
// Each iteration replays the whole walkthrough, of which only the taps are timed.
BENCHMARK(BM_Tap)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
