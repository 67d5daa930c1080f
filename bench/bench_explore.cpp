// The explorer's own costs: a one-player walk from the title (states and moves per second, the
// figure docs/performance.md gives), and the state key it takes after every move.

#include <benchmark/benchmark.h>

#include "apps/school-escape/explore_ways.h"
#include "apps/school-escape/explorer.h"
#include "bench/support/bench_content.h"
#include "bench/support/samples.h"
#include "engine/settings/settings.h"

namespace se::bench {
namespace {

// The explorer's player as the command sets it up: the game's own settings and simulated ads.
PlayerConfig playerConfig(const Content& c) {
    PlayerConfig p;
    p.def = c.def.get();
    p.types = &c.types;
    p.navigates = schoolWays(*c.def);
    p.leftOut = schoolLeftOut();
    std::string error;
    if (auto settings =
            readSettingsFile(c.root.parent_path().parent_path() / "settings.jsonc", &error)) {
        p.settings = settings->values;
        p.simulatedAds = settings->simulatedAds;
    }
    return p;
}

// One player walks a fixed number of states from the title, each with its views; the range is
// the number of states (a state is a moment of the game with about eleven views: the smoke run in
// CI walks 100, past the opening into the hall).
void BM_ExploreWalk(benchmark::State& state) {
    const Content& c = content();
    ExploreOptions o;
    o.player = playerConfig(c);
    o.maxStates = static_cast<std::size_t>(state.range(0));
    o.maxSeconds = 600;
    o.threads = 1;
    double seconds = 0;
    std::uint64_t states = 0, views = 0, moves = 0;
    for (auto _ : state) {
        const ExploreGraph g = explore(o);
        seconds += g.seconds;
        states += g.states.size();
        views += g.views;
        moves += g.moves + g.walkedMoves;
        state.SetIterationTime(g.seconds);
    }
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(states) / seconds : 0;
    state.counters["views_per_s"] = seconds > 0 ? static_cast<double>(views) / seconds : 0;
    state.counters["move_us"] = moves > 0 ? seconds * 1e6 / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_ExploreWalk)
    ->Arg(100)
    ->Arg(300)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The state key of the title: every object, behaviour field, pending step and saved key.
void BM_ExploreStateKey(benchmark::State& state) {
    ExplorePlayer p(playerConfig(content()));
    p.reset();
    for (auto _ : state) benchmark::DoNotOptimize(p.key());
}
BENCHMARK(BM_ExploreStateKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
