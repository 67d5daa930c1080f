#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when there is a display, else in the terminal.
# With --web: builds the browser's static folder, serves it on 127.0.0.1 and prints the address.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web --target school-escape-web
  port="${SE_WEB_PORT:-8080}"
  echo "The game is at http://127.0.0.1:${port}/ (Ctrl+C stops it; docs/web.md puts it on a phone)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "${port}"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target school-escape
exec ./build/release/apps/school-escape/school-escape "$@"
