// The benchmark suite's entry: Google Benchmark's own output, then the table of figures.

#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/support/figures.h"

namespace {

// Keeps the counters of every run for the table while printing as usual.
class FigureReporter final : public benchmark::ConsoleReporter {
  public:
    se::bench::Results results;
    bool failed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failed = failed || run.error_occurred;
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            auto& counters = results[run.run_name.function_name];
            for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    se::bench::printMachine(std::cout);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    se::bench::printFigures(std::cout, reporter.results);
    // A benchmark that could not run fails the suite (and its smoke test); a slow one never does.
    return reporter.failed ? 1 : 0;
}
