#!/usr/bin/env bash
# The short reliability runs for CI (docs/reliability.md): the crash test and the random player
# from the sanitizer build, and both fuzzers for a bounded time from the fuzz build. Longer runs
# by hand through the environment:
#   SE_FUZZ_SECONDS   seconds of fuzzing per fuzzer (default 30)
#   SE_CRASH_KILLS    kills of the crash test (default 240); SE_CRASH_SEED, SE_CRASH_SECONDS
#   SE_RANDOM_TAPS    taps of the random player (default 20000); SE_RANDOM_SEED
# Options: --fuzz-only leaves out the crash test and the random player (when ctest of the asan
# preset has just run them); --no-fuzz leaves out the fuzzers.
# Fails when any run fails; the last line says how many runs passed.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz=1 others=1
for arg in "$@"; do
  case "$arg" in
    --fuzz-only) others=0 ;;
    --no-fuzz) fuzz=0 ;;
    *) echo "reliability.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
passed=0 failed=0
run() {
  local name="$1"; shift
  echo "== $name"
  if "$@"; then passed=$((passed + 1)); else echo "== $name FAILED"; failed=$((failed + 1)); fi
}

if [ "$others" = 1 ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target reliability_test school-escape
  run "crash test" build/asan/tests/reliability/reliability_test --gtest_filter='CrashSafety.*'
  run "random player" build/asan/tests/reliability/reliability_test --gtest_filter='RandomPlay.*'
fi

if [ "$fuzz" = 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target content_fuzzer script_fuzzer
  work="$(mktemp -d /tmp/se-fuzz-XXXXXX)"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/content" "$work/script" "$work/artifacts"
  # Seeds: the small committed corpora, every real content file on its own, the whole School as
  # one input (its files joined by "//@file NAME" lines), and the game's own scripts.
  cp fuzz/corpus/content/* "$work/content/"
  cp fuzz/corpus/script/* "$work/script/"
  for f in content/school/*.jsonc; do [ -e "$f" ] && cp "$f" "$work/content/school-$(basename "$f")"; done
  if [ -e content/school/school.jsonc ]; then
    {
      cat content/school/school.jsonc
      for f in content/school/*.jsonc; do
        [ "$(basename "$f")" = school.jsonc ] && continue
        printf '\n//@file %s\n' "$(basename "$f")"
        cat "$f"
      done
    } > "$work/content/school-whole.jsonc"
  fi
  for f in tests/scripts/*.txt; do [ -e "$f" ] && cp "$f" "$work/script/"; done
  seconds="${SE_FUZZ_SECONDS:-30}"
  fuzz_one() {
    local target="$1" max_len="$2"
    # Every seed once, whole, then mutations for the given time.
    if ! build/fuzz/fuzz/"$target" -runs=0 -max_len=1048576 -timeout=30 \
      -artifact_prefix="$work/artifacts/$target-" "$work/${target%_fuzzer}" >"$work/$target-seeds.log" 2>&1; then
      tail -n 40 "$work/$target-seeds.log"
    fi
    echo "$target: every seed ran: $(ls "$work/${target%_fuzzer}" | wc -l) inputs"
    build/fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
      "$work/${target%_fuzzer}" 2>&1 | grep -E "^Done|^stat::number_of_executed_units|ERROR|SUMMARY|artifact|Test unit" || true
    # A crash leaves its input among the artifacts; print it so that it can be replayed.
    if ls "$work/artifacts/$target-"* >/dev/null 2>&1; then
      for a in "$work/artifacts/$target-"*; do echo "$target found: $a"; base64 -w0 "$a"; echo; done
      return 1
    fi
  }
  run "content fuzzer (${seconds} s)" fuzz_one content_fuzzer 16384
  run "script fuzzer (${seconds} s)" fuzz_one script_fuzzer 4096
fi

echo "reliability: $passed passed, $failed failed"
[ "$failed" = 0 ]
