#!/usr/bin/env bash
# A contact sheet of every catalogue level: one small frame of each, taken by the game itself
# (headless, the start button pressed by the script, then the throttle key held) halfway to its
# three-star time, tiled ten a row with the level ids.
#   tools/level-contact-sheet.sh [OUT.png]    (default docs/screenshots/levels/contact-sheet.png)
# Needs the dev build and ImageMagick (scripts/install-deps.sh --docs).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots/levels/contact-sheet.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A level started from the command line asks no terms: the start button, then the throttle.
cat >"$work/accept.json" <<'JSON'
{"version": 1, "events": [
 {"t": 1.0, "type": "press", "name": "InGameStartLevelBtn"},
 {"t": 1.05, "type": "key", "key": "Up", "down": true}]}
JSON
# Level ids with their three-star times, in catalogue order.
python3 - >"$work/levels.txt" <<'PY'
import sys
sys.path.insert(0, "assets/levels/source")
import make_levels as m
print("Level-1-1 10\nLevel-1-2 9\nLevel-1-3 11")
for lid, r, n, times, crazy in m.catalogue():
    print(lid, times[2])
PY
shoot() {
  local id=$1 three=$2 work=$3
  local frames
  frames=$(python3 -c "print(int(60 * (1.0 + float('$three') / 2)))")
  build/dev/app/trelvex --level "$id" --headless --no-sound --window 426x240 \
    --frames "$frames" --input-script "$work/accept.json" --data-dir "$work/data-$id" \
    --screenshot "$work/$id.png" >/dev/null 2>&1
}
export -f shoot
xargs -P 6 -L 1 bash -c 'shoot "$0" "$1" '"$work" <"$work/levels.txt"
mkdir -p "$(dirname "$out")"
files=()
while read -r id _; do files+=(-label "$id" "$work/$id.png"); done <"$work/levels.txt"
montage "${files[@]}" -tile 10x -geometry 213x120+3+3 -pointsize 11 miff:- |
  convert - -resize 1460x -colors 128 "$out"
echo "contact sheet: $out"
