#!/usr/bin/env bash
# Builds the wasm game (preset web, emscripten's clang) and runs its tests: every script (the
# walkthrough and the continue scripts) under node with the game's own script runner.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web -j "${SE_JOBS:-$(nproc)}"
