/*
 * Prints the benchmark table and reads the machine facts that go with it. printFigures walks a
 * fixed list of rows, looks up each row's counter by benchmark name, scales it to the shown unit
 * and hands it to printRow, which also serves callers with a figure of their own. Peak memory and
 * the processor's name come from /proc through one small reader, so they depend on Linux. Nothing
 * is kept between calls except the formatting flags left on the caller's stream.
 */
#include "bench/support/figures.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <thread>

#include "bench/support/bench_content.h"

namespace se::bench {

namespace {

// "name: value" from a /proc file, or empty.
std::string procField(const char* file, const std::string& name) {
    // A file that cannot be opened gives no lines, so the result is the same empty string as for a
    // missing name.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0) {
            // The name is matched as a prefix and the first such line wins. "VmHWM:  2048 kB"
            // returns "2048 kB": the blanks after the colon go, the unit stays.
            auto colon = line.find(':');
            auto start = line.find_first_not_of(" \t", colon + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    return {};
}

// One row of the table: which counter to look up and how to show it. A max_us of 1500 with scale
// 1000 is shown as 1.50 ms and compared with a limit that is in ms too.
struct Figure {
    const char* what;
    const char* benchmark;
    const char* counter;
    double scale;  // counter units per shown unit
    const char* unit;
    double limit;  // the figure meets its target when it is below this
};

// clang-format off
constexpr Figure kFigures[] = {
    // what                                          benchmark                  counter          scale  unit   below
    {"tap, input to changed scene, p99",            "BM_Tap",                  "p99_us",        1,     "us",  20},
    {"frame, nothing running, median",              "BM_FrameIdle",            "p50_us",        1,     "us",  20},
    {"frame, ending (longest cut-scene), median",   "BM_FrameEnding",          "p50_us",        1,     "us",  50},
    {"frame, opening cut-scene, median",            "BM_FrameOpening",         "p50_us",        1,     "us",  50},
    {"milestone store write, p99",                  "BM_StoreWrite",           "p99_us",        1,     "us",  100},
    {"store write / bare upsert, medians",          "BM_StoreWrite",           "ratio",         1,     "x",   1.5},
    {"worst of 10,000 store writes",                "BM_StoreWorstOf10k",      "max_us",        1000,  "ms",  2},
    {"  the same write's CPU time",                 "BM_StoreWorstOf10k",      "worst_cpu_us",  1000,  "ms",  2},
    {"open store and read all keys, median",        "BM_StoreOpenAndRead",     "p50_us",        1,     "us",  1000},
    {"load content (read, parse, check, build)",    "BM_LoadContent",          "p50_us",        1000,  "ms",  30},
    {"load content / bare JSON parse, medians",     "BM_LoadContent",          "ratio",         1,     "x",   2},
    {"continue from a full save, median",           "BM_ContinueFromFullSave", "p50_us",        1,     "us",  1000},
    {"whole walkthrough headless, CPU, median",     "BM_Walkthrough",          "cpu_p50_ms",    1,     "ms",  100},
};
// clang-format on

std::string limitText(double limit, const char* unit) {
    std::ostringstream s;
    s << "< " << limit << " " << unit;
    return s.str();
}

}  // namespace

double peakResidentMb() {
    const std::string kb = procField("/proc/self/status", "VmHWM");
    // stod stops at the blank before the unit, so "2048 kB" reads as 2048 and gives 2 MB.
    return kb.empty() ? 0 : std::stod(kb) / 1024;
}

void printMachine(std::ostream& out) {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    out << "machine: " << std::thread::hardware_concurrency() << " cores (nproc), "
        << procField("/proc/cpuinfo", "model name") << ", " << std::fixed << std::setprecision(1)
        << static_cast<double>(pages) * static_cast<double>(pageSize) / (1u << 30)
        << " GiB memory\n";
    const Content& c = content();
    out << "content: " << (c.school ? c.root.string() : "the benchmark fixture (" + c.why + ")")
        << ", " << c.def->objects.size() << " objects\n";
    out << "taps from: "
        << (walkthroughScript(c).empty()
                ? "the navigation tour (no walkthrough script for this content)"
                : walkthroughScript(c).string())
        << "\n";
}

void printRow(std::ostream& out, const std::string& what, double value, const std::string& unit,
              const std::string& target, std::optional<bool> met) {
    std::ostringstream v;
    // Two decimals below 10, one from there on: 1.5 prints as 1.50, 312 as 312.0. The separate
    // stream lets setw pad number and unit as one column.
    v << std::fixed << std::setprecision(value < 10 ? 2 : 1) << value << " " << unit;
    out << std::left << std::setw(46) << what << std::right << std::setw(12) << v.str() << "   "
        << std::left << std::setw(10) << target << (met ? (*met ? "met" : "MISSED") : "") << "\n";
}

void printFigures(std::ostream& out, const Results& results) {
    out << "\n"
        << std::left << std::setw(46) << "figure" << std::right << std::setw(12) << "measured"
        << "   " << std::left << std::setw(10) << "target"
        << "\n";
    for (const Figure& f : kFigures) {
        auto run = results.find(f.benchmark);
        // A benchmark that did not run, or lacks this counter, keeps its row but gets no verdict.
        if (run == results.end() || !run->second.count(f.counter)) {
            out << std::left << std::setw(46) << f.what << std::right << std::setw(12) << "not run"
                << "\n";
            continue;
        }
        const double value = run->second.at(f.counter) / f.scale;
        // The comparison is strict: a value equal to the limit counts as missed.
        printRow(out, f.what, value, f.unit, limitText(f.limit, f.unit), value < f.limit);
        if (run->second.count("script_passed") && run->second.at("script_passed") == 0)
            out << "  (the walkthrough script fails part-way: timed up to its first failure)\n";
    }
}

}  // namespace se::bench
