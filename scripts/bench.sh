#!/usr/bin/env bash
# Builds the release preset and runs the benchmark suite, then the headless memory run and the
# window on software OpenGL; ends with a short table of the figures against their targets.
# Arguments go to the benchmark binary (e.g. --benchmark_filter=Store). See docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${SE_BENCH_BUILD:-build/bench}"
# The release build is not a warning gate (the sanitizer and debug presets are).
cmake --preset release -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target se_bench se_bench_memory se_bench_window se_bench_render
"$BUILD/bench/se_bench" --benchmark_counters_tabular=true "$@"
"$BUILD/bench/se_bench_memory"
"$BUILD/bench/se_bench_window" || echo "window figures: no OpenGL ES 3.0 here (see above)"
"$BUILD/bench/se_bench_render" || echo "renderer figures: no OpenGL ES 3.0 here (see above)"
