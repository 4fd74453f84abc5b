#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Any arguments are passed to the game (see README.md for the options), except --offline.
#
# Unless a service is configured (TRELVEX_SERVICE_URL or TRELVEX_API_KEY in the environment,
# or SERVER_API_KEY in the data folder's trelvex-settings.json) or --offline is given, the game
# plays against a service of its own: trelvex-service on SQLite over HTTPS on a free port of
# 127.0.0.1, its state (database, certificate, key, log) in <data folder>/local-service, the
# house riders loaded from backend/seed. A second play.sh uses the one running; the last game
# to end stops it.
# TRELVEX_PLAY_BUILD_DIR=build/dev plays a tree that is already built (no install, no build).
set -euo pipefail
cd "$(dirname "$0")/.."

offline=0
data_dir=
args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --offline) offline=1; shift ;;
    --data-dir) data_dir="$2"; args+=("$1" "$2"); shift 2 ;;
    --data-dir=*) data_dir="${1#--data-dir=}"; args+=("$1"); shift ;;
    *) args+=("$1"); shift ;;
  esac
done

build_dir="${TRELVEX_PLAY_BUILD_DIR:-}"
if [[ -z $build_dir ]]; then
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target trelvex trelvex-service
  build_dir=build/release
fi
game="$build_dir/app/trelvex"

# The folder the game itself picks without --data-dir (SDL's folder for the player's data).
data="${data_dir:-${XDG_DATA_HOME:-$HOME/.local/share}/Trelvex/TrelvexMoto}"
configured=0
if [[ -n ${TRELVEX_SERVICE_URL:-} || -n ${TRELVEX_API_KEY:-} ]]; then
  configured=1
elif [[ -f "$data/trelvex-settings.json" ]] && python3 -c '
import json, sys
sys.exit(0 if json.load(open(sys.argv[1])).get("SERVER_API_KEY") else 1)' \
  "$data/trelvex-settings.json" 2>/dev/null; then
  configured=1
fi
if [[ $offline -eq 1 || $configured -eq 1 ]]; then
  exec "$game" "${args[@]}"
fi

state="$data/local-service"
mkdir -p "$state/players"
service() {
  scripts/run-service.sh --binary "$build_dir/backend/src/trelvex-service" --dir "$state" "$@" 9>&-
}
# One game at a time starts, joins or leaves the service; each game is a file named by its pid.
exec 9>"$state/lock"
flock 9
if exports=$(service --port 0 --seed backend/seed --background); then
  eval "$exports"
  touch "$state/players/$$"
else
  echo "play.sh: the local service did not start (see $state/service.log); playing offline" >&2
fi
flock -u 9

leave() {
  flock 9
  rm -f "$state/players/$$"
  local others=0
  for player in "$state/players"/*; do
    [[ -e $player ]] || continue
    if kill -0 "$(basename "$player")" 2>/dev/null; then
      others=1
    else
      rm -f "$player"  # a game that ended without leaving
    fi
  done
  [[ $others -eq 1 ]] || service --stop
  flock -u 9
}
if [[ -n ${TRELVEX_SERVICE_URL:-} ]]; then
  trap leave EXIT
  trap 'exit 130' INT TERM
fi
status=0
"$game" "${args[@]}" 9>&- || status=$?
exit "$status"
