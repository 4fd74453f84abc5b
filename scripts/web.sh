#!/usr/bin/env bash
# Builds the game for the browser (the web preset) and serves it on 127.0.0.1.
#   scripts/web.sh              build, then serve on http://127.0.0.1:8080/ until Ctrl-C
#   scripts/web.sh --port N     another port
#   scripts/web.sh --build-only build and print the figures, no server
#   scripts/web.sh --build-only --no-figures   only build (quick when the build is up to date)
# After each build it prints the download (gzip) and the first-frame time in headless Chromium.
# The first run builds the wasm libraries from Debian's source packages (scripts/web-deps.sh,
# about five minutes, once). The page is in build/web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
figures=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    --no-figures) figures=0; shift ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

scripts/web-deps.sh
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
deps="$(scripts/web-deps.sh --print)/prefix"
cmake --preset web -DTRELVEX_WEB_DEPS="$deps" >/dev/null
cmake --build --preset web -j "${TRELVEX_WEB_JOBS:-4}"
# The two figures a player feels: the download (printed by the build) and the first frame.
if [[ $figures -eq 1 ]]; then
  python3 web/size.py build/web/site | tail -1
  NODE_PATH=/usr/share/nodejs node --experimental-websocket web/check.mjs build/web/site --startup
fi
if [[ $serve -eq 0 ]]; then
  exit 0
fi
echo "web.sh: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
# Pre-compressed files with their Content-Encoding and caching headers, as deploy/nginx-game.conf
# serves them.
exec node web/serve.mjs build/web/site "$port"
