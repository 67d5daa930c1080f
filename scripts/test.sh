#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (unit tests, content check, lint, scripts, crash test, random player,
# benchmark smoke runs), the threaded tests with ThreadSanitizer, both fuzzers for a bounded
# time, and the wasm build with its tests. Fails when any fails or when no test ran.
#
# The time goes to compiling (docs/ci_time.md). While ctest runs the sanitizer tests, whose long
# ones leave cores idle, the ThreadSanitizer, fuzz and wasm builds go on beside them at the lowest
# priority, so that they take only what the tests leave; the threaded tests and the fuzzers run
# as soon as their builds are done. SE_JOBS sets the parallelism (default: the cores we may use).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SE_JOBS="${SE_JOBS:-$(nproc)}"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$SE_JOBS"

others_log="$(mktemp /tmp/se-test-XXXXXX)"
fuzz_log="$(mktemp /tmp/se-fuzz-log-XXXXXX)"
others() {
  # The reward and ad events cross threads: those tests run again under ThreadSanitizer.
  cmake --preset tsan >/dev/null
  nice -n 19 cmake --build --preset tsan -j "$SE_JOBS" --target ads_threads_test
  TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/ads/ads_threads_test
  # A bounded fuzzing run of the content loader and the script language: a fixed time on one
  # core, so it runs beside the wasm build, which takes the cores it leaves.
  cmake --preset fuzz >/dev/null
  nice -n 19 cmake --build --preset fuzz -j "$SE_JOBS" --target content_fuzzer script_fuzzer
  SE_FUZZ_SECONDS="${SE_FUZZ_SECONDS:-20}" bash scripts/reliability.sh --fuzz-only >"$fuzz_log" 2>&1 &
  local fuzz_pid=$!
  # The shared code compiled again by emscripten's clang; its tests run after ctest.
  local web_status=0
  { cmake --preset web >/dev/null && nice -n 19 cmake --build --preset web -j "$SE_JOBS"; } || web_status=$?
  local fuzz_status=0
  wait "$fuzz_pid" || fuzz_status=$?
  echo "== the fuzzers"
  cat "$fuzz_log"
  [ "$web_status" = 0 ] && [ "$fuzz_status" = 0 ]
}
others >"$others_log" 2>&1 &
others_pid=$!
trap 'kill "$others_pid" 2>/dev/null || true; rm -f "$others_log" "$fuzz_log"' EXIT

ctest_status=0
ctest --preset asan -j "$SE_JOBS" || ctest_status=$?
others_status=0
wait "$others_pid" || others_status=$?
echo "== ThreadSanitizer, fuzz and wasm builds and runs"
cat "$others_log"
if [ "$ctest_status" != 0 ] || [ "$others_status" != 0 ]; then
  echo "test.sh: failed (ctest of the asan preset: $ctest_status, the other stages: $others_status)"
  exit 1
fi

# The wasm game's tests: the scripts under node and the browser tests (its build is done above).
bash scripts/web_test.sh
