#pragma once
// Per-sample timing for the benchmarks whose targets are percentiles or worst cases: each sample
// is timed on its own, the iteration time handed to Google Benchmark is the sum, and the median,
// the 99th percentile and the worst case go out as counters (in microseconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace se::bench {

class Samples {
  public:
    void add(double micros) { v_.push_back(micros); }
    std::size_t size() const { return v_.size(); }
    // The p-th quantile (0..1) by the nearest rank; 0 when empty.
    double quantile(double p) const {
        if (v_.empty()) return 0;
        std::vector<double> s = v_;
        const auto rank = static_cast<std::size_t>(p * static_cast<double>(s.size() - 1) + 0.5);
        std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(rank), s.end());
        return s[rank];
    }
    double median() const { return quantile(0.5); }
    double max() const { return v_.empty() ? 0 : *std::max_element(v_.begin(), v_.end()); }

    // Counters "<prefix>p50_us", "<prefix>p99_us", "<prefix>max_us".
    void report(benchmark::State& state, const std::string& prefix = "") const {
        state.counters[prefix + "p50_us"] = median();
        state.counters[prefix + "p99_us"] = quantile(0.99);
        state.counters[prefix + "max_us"] = max();
    }

  private:
    std::vector<double> v_;
};

// Microseconds of wall time spent in fn.
template <class F>
double timeMicros(F&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

// Microseconds of this thread's CPU time spent in fn.
template <class F>
double cpuMicros(F&& fn) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    fn();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    return static_cast<double>(b.tv_sec - a.tv_sec) * 1e6 +
           static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e3;
}

}  // namespace se::bench
