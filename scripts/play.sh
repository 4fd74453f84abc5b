#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Any arguments are passed to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trelvex
exec build/release/app/trelvex "$@"
