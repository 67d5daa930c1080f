#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (unit tests, content check, lint, scripts, crash test, random player,
# benchmark smoke runs), the threaded tests with ThreadSanitizer, both fuzzers for a bounded
# time, and the wasm build with its tests. Fails when any fails or when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

# The reward and ad events cross threads: those tests run again under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target ads_threads_test reliability_test
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/ads/ads_threads_test
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/reliability/reliability_test --gtest_filter='*Hammer*'

# A bounded fuzzing run of the content loader and the script language.
SE_FUZZ_SECONDS="${SE_FUZZ_SECONDS:-20}" bash scripts/reliability.sh --fuzz-only

# The shared code compiled again by emscripten's clang, and the wasm game's tests.
bash scripts/web_test.sh
