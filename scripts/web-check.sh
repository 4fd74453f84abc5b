#!/usr/bin/env bash
# The browser build's acceptance check: builds the web preset, serves it on 127.0.0.1, loads it
# in headless Chromium at 1024x768 and 390x844, rides the desktop journey (terms, menu,
# single-player, level 1 to the goal) and checks the saved progress after a reload. Prints the
# download size and the first-frame times; exits non-zero on any failure.
#   scripts/web-check.sh                  the check
#   scripts/web-check.sh --shots DIR      also keep the pictures (docs/screenshots/web/)
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! scripts/web.sh --build-only >"$log" 2>&1; then
  cat "$log"
  echo "web-check: the web build failed"
  exit 1
fi
grep -E "^web (size|start)" "$log"
NODE_PATH=/usr/share/nodejs node --experimental-websocket web/check.mjs build/web/site "$@"
