#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Any arguments are passed to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trelvex
# With no arguments, ride the first level: the menus are not there yet.
if [[ $# -eq 0 ]]; then
  set -- --level Level-1-1
fi
exec build/release/app/trelvex "$@"
