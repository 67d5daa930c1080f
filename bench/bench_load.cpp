// Loading the content: read, parse, check, then build the live scene, beside a bare parse of the
// same bytes with the same JSON library in the same run.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/support/bench_content.h"
#include "bench/support/samples.h"
#include "engine/content/jsonc.h"
#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"

namespace se::bench {
namespace {

// Reads each file the loaded scene lists into memory, so the two parse timings below involve no
// disk access. The listed paths are resolved against the parent of c.root, and binary mode keeps
// the bytes and their count exact.
std::vector<std::string> contentTexts(const Content& c) {
    std::vector<std::string> texts;
    for (const auto& f : c.def->files) {
        std::ifstream in(c.root.parent_path() / f, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        texts.push_back(ss.str());
    }
    return texts;
}

void BM_LoadContent(benchmark::State& state) {
    const Content& c = content();
    const auto texts = contentTexts(c);
    // Declared outside the loop because services holds a pointer to it, which the Runtime of each
    // iteration is given.
    MemoryProgressStore store;
    Services services;
    services.store = &store;
    Samples total, parse, ours, load, build;
    for (auto _ : state) {
        // The last argument of the bare parse makes the library skip comments, which it would
        // otherwise reject with an exception.
        const double p = timeMicros([&] {
            for (const auto& t : texts)
                benchmark::DoNotOptimize(nlohmann::json::parse(t, nullptr, true, true));
        });
        // The loader's own parser over the same bytes (with lines and read marks), for the parts.
        ours.add(timeMicros([&] {
            for (const auto& t : texts) benchmark::DoNotOptimize(content::parseJsonc(t));
        }));
        // Both live outside the timed lambdas, so destroying the scene and the runtime is not
        // counted in load or build.
        std::optional<content::SceneDef> def;
        std::unique_ptr<Runtime> rt;
        content::Diagnostics diag;
        const double l = timeMicros([&] { def = content::loadScene(c.root, diag); });
        if (!def) {
            state.SkipWithError("the content does not load");
            break;
        }
        const double b = timeMicros([&] {
            rt = std::make_unique<Runtime>(*def, c.types, services);
            rt->start(diag);
        });
        parse.add(p);
        load.add(l);
        build.add(b);
        total.add(l + b);
        // Only loading and building count as the iteration's time; the two parses are kept as
        // separate samples. With l = 3000 and b = 1000 microseconds, 0.004 s is reported.
        state.SetIterationTime((l + b) / 1e6);
        rt.reset();
    }
    total.report(state);
    parse.report(state, "bare_parse_");
    ours.report(state, "jsonc_parse_");
    load.report(state, "read_check_");
    build.report(state, "build_");
    // How many times a bare parse the full load costs: medians of 40 ms and 10 ms give 4. A zero
    // parse median yields 0 instead of a division by zero.
    state.counters["ratio"] = parse.median() > 0 ? total.median() / parse.median() : 0;
    state.counters["bytes"] = [&] {
        double n = 0;
        for (const auto& t : texts) n += static_cast<double>(t.size());
        return n;
    }();
}
BENCHMARK(BM_LoadContent)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace se::bench
