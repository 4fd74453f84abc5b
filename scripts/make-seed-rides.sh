#!/usr/bin/env bash
# Rides every level with the level checker's bot and keeps its rides at three paces in
# backend/seed/: <level>.bot.json (its best), <level>.two.bot.json and <level>.one.bot.json
# (real finishes just under the two-star and the one-star time). `trelvex-service seed
# backend/seed` loads them as the house riders (docs/service.md). Run it again after a level
# or the bike's handling changed; about three minutes in four groups side by side.
#   scripts/make-seed-rides.sh [--budget N] [--out FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

budget=40
out=backend/seed
while [[ $# -gt 0 ]]; do
  case "$1" in
    --budget) budget="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "make-seed-rides: unknown option $1" >&2; exit 2 ;;
  esac
done
cmake --preset dev >/dev/null
cmake --build --preset dev -j 6 --target trelvex-levelcheck >/dev/null
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
# The checker reports levels it finds hard as problems; the rides it found are kept anyway.
find assets/levels -maxdepth 1 -name '*.json' -printf '%f\n' | sed 's/\.json$//' | sort |
  xargs -P 4 -n 21 build/dev/tools/trelvex-levelcheck --budget "$budget" --recordings "$fresh" \
    >"$fresh/levelcheck.log" || true
rm -f "$fresh/levelcheck.log"
mkdir -p "$out"
rm -f "$out"/*.bot.json
# Only the catalogue's levels race online; the developer scenes stay out.
cp "$fresh"/Level-*.bot.json "$fresh"/CrazyLevel-*.bot.json "$out"/
echo "make-seed-rides: $(ls "$out"/*.bot.json | wc -l) rides in $out" >&2
