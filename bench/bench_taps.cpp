// A tap, from the input event to the changed scene: every tap of the walkthrough (until it is
// written, of the navigation tour), each timed on its own. The store is in memory, so a
// milestone's write is not part of it; that write is measured on its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

#include "bench/support/player.h"
#include "bench/support/samples.h"

namespace se::bench {
namespace {

void BM_Tap(benchmark::State& state) {
    const Content& c = content();
    static const std::vector<Step> steps = walkthroughSteps(c);
    Samples all;
    std::size_t taps = 0;
    // The worst time of each tapped name, for SE_BENCH_SLOWEST=N (what to profile first).
    std::map<std::string, double> worst;
    for (auto _ : state) {
        Player p(c);
        std::vector<double> micros;
        for (const Step& s : steps) {
            const std::size_t before = micros.size();
            p.run(s, &micros);
            if (micros.size() > before) worst[s.name] = std::max(worst[s.name], micros.back());
        }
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
    if (const char* n = std::getenv("SE_BENCH_SLOWEST")) {
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, t] : worst) order.emplace_back(t, name);
        std::sort(order.rbegin(), order.rend());
        order.resize(std::min(order.size(), static_cast<std::size_t>(std::atoi(n))));
        for (const auto& [t, name] : order)
            std::cerr << "slowest tap: " << name << " " << t << " us\n";
    }
}
// Each iteration replays the whole walkthrough, of which only the taps are timed.
BENCHMARK(BM_Tap)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
