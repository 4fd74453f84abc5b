#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
# Online storage tests also run on a throwaway PostgreSQL cluster when one can be started.
if [[ -x scripts/with-postgres.sh ]]; then
  scripts/with-postgres.sh ctest --preset dev -j "$jobs"
else
  ctest --preset dev -j "$jobs"
fi
# Every level: its structure, and a search bot's ride to the goal on a small budget of rides
# (docs/levels.md; a longer search: trelvex-levelcheck --budget 200), in four groups side by
# side so the 84 scenes take about half a minute.
find assets/levels -maxdepth 1 -name '*.json' -printf '%f\n' | sed 's/\.json$//' | sort |
  xargs -P 4 -n 21 build/dev/tools/trelvex-levelcheck --budget 2
# Fuzz targets run for a bounded time each (clang's libFuzzer).
if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi
# The browser build: the web preset (the wasm libraries are built once into ~/.cache, about
# five minutes on a fresh machine), the page's check in headless Chromium and the page
# against the real service (docs/web.md).
web_start=$(date +%s)
scripts/web-check.sh
scripts/web-online-check.sh
echo "test: the browser build and its checks took $(($(date +%s) - web_start)) s"
