#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when there is a display, else in the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target school-escape
exec ./build/release/apps/school-escape/school-escape "$@"
