#!/usr/bin/env bash
# Builds the wasm game (preset web, emscripten's clang) and runs its tests: every script (the
# walkthrough and the continue scripts) under node with the game's own script runner, then the
# browser tests (tests/web: puppeteer-core, pinned by its lockfile, driving Debian's headless
# chromium against a static server on 127.0.0.1).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web -j "${SE_JOBS:-$(nproc)}"

# No browser is ever downloaded: the tests start Debian's.
export PUPPETEER_SKIP_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --silent)
# The page test times the title's first frame, so it runs alone; the others side by side, each
# with browsers of its own. A software-rendered browser keeps about two cores busy, so a small
# machine runs them one at a time: three at once on two cores starve each other past their waits.
jobs="${SE_JOBS:-$(nproc)}"
browsers=$((jobs / 2))
((browsers < 1)) && browsers=1
((browsers > 3)) && browsers=3
node --test tests/web/page.test.js
node --test --test-concurrency="$browsers" tests/web/playthrough.test.js tests/web/kills.test.js \
  tests/web/saves.test.js tests/web/progress_file.test.js
