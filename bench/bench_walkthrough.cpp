// The whole walkthrough headless on the virtual clock, in CPU time: the script through the game's
// own script runner on a fresh save once it exists; until then the navigation tour.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "bench/support/temp_dir.h"
#include "engine/script/script.h"
#include "engine/settings/settings.h"

namespace se::bench {
namespace {

// Runs the walkthrough once from a fresh start; false (and the first failure in *why) when its
// script fails.
bool playWalkthrough(const Content& c, std::string* why) {
    static const std::vector<Step> tour =
        walkthroughScript(c).empty() ? walkthroughSteps(c) : std::vector<Step>{};
    if (walkthroughScript(c).empty()) {
        Player p(c);
        p.runAll(tour);
        return true;
    }
    static const std::string text = [&c] {
        std::ifstream in(walkthroughScript(c));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }();
    TempDir dir;
    SessionConfig config;
    config.saveDir = dir.path();
    // The walkthrough buys a hint with the simulated rewarded video, so it plays with the
    // settings the game itself reads (content/settings.jsonc beside the scene's folder).
    std::string error;
    if (auto settings =
            readSettingsFile(c.root.parent_path().parent_path() / "settings.jsonc", &error)) {
        config.settings = settings->values;
        config.simulatedAds = settings->simulatedAds;
    }
    Session session(*c.def, c.types, config);
    content::Diagnostics diag;
    std::string notice;
    if (!session.start(diag, &notice)) {
        *why = "the content does not build";
        return false;
    }
    std::ostringstream out, err;
    if (runScript(text, "walkthrough.txt", ScriptRun{session, out, err, false}) == kScriptPassed)
        return true;
    *why = "the walkthrough fails: " + err.str().substr(0, err.str().find('\n'));
    return false;
}

// A script that fails part-way (while it is being written, say) is still timed up to its first
// failure; the table says so, and the failure goes to the error output once. Only content that
// does not build stops the benchmark.
void BM_Walkthrough(benchmark::State& state) {
    const Content& c = content();
    Samples cpu;
    std::string failure;
    for (auto _ : state) {
        std::string why;
        const double t = cpuMicros([&] { playWalkthrough(c, &why); });
        if (why == "the content does not build") {
            state.SkipWithError(why.c_str());
            break;
        }
        if (!why.empty()) failure = why;
        cpu.add(t);
        state.SetIterationTime(t / 1e6);
    }
    state.counters["cpu_p50_ms"] = cpu.median() / 1e3;
    state.counters["cpu_max_ms"] = cpu.max() / 1e3;
    state.counters["script_passed"] = failure.empty() ? 1 : 0;
    static bool told = false;
    if (!failure.empty() && !told) {
        told = true;
        std::cerr << "bench: " << failure << "\n";
    }
}
BENCHMARK(BM_Walkthrough)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace se::bench
