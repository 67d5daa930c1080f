#!/usr/bin/env bash
# Installs whatever Debian packages of scripts/packages.txt are missing (as root, or with sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
while read -r pkg; do
  case "$pkg" in ""|\#*) continue ;; esac
  # A tool installed some other way counts too: a Node.js from elsewhere brings its own npm, and
  # Debian's npm package cannot be installed beside it.
  if command -v "$pkg" >/dev/null 2>&1; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < scripts/packages.txt
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
