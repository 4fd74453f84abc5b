#!/usr/bin/env bash
# A contact sheet of the ride's look: one level of each theme (meadow, canyon, dusk peaks,
# neon crazy) ridden with the throttle held, taken by the game itself (headless) at 1280x720
# and 720x1280, plus the main menu, tiled with their names.
#   tools/look-contact-sheet.sh [OUT.png]    (default docs/screenshots/look/contact-sheet.png)
# Needs the dev build and ImageMagick (scripts/install-deps.sh --docs).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots/look/contact-sheet.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The terms dialog's accept button tapped (touch positions count from the bottom left), the
# ride started by a tap in the middle, then the throttle held.
script() {
  local w=$1 h=$2
  local ay=$((h * 57 / 240))
  cat <<JSON
{"version": 1, "events": [
 {"t": 0.5, "type": "touch", "id": 1, "phase": "down", "x": $((w / 2)), "y": $ay},
 {"t": 0.6, "type": "touch", "id": 1, "phase": "up", "x": $((w / 2)), "y": $ay},
 {"t": 1.2, "type": "touch", "id": 2, "phase": "down", "x": $((w / 2)), "y": $((h / 2))},
 {"t": 1.3, "type": "touch", "id": 2, "phase": "up", "x": $((w / 2)), "y": $((h / 2))},
 {"t": 1.5, "type": "key", "key": "Up", "down": true}]}
JSON
}
shoot() {
  local name=$1 level=$2 size=$3 frames=$4
  local w=${size%x*} h=${size#*x}
  script "$w" "$h" >"$work/$name.json"
  build/dev/app/trelvex --level "$level" --headless --no-sound --window "$size" \
    --frames "$frames" --input-script "$work/$name.json" --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" >/dev/null 2>&1 || true
}
shots=(
  "meadow Level-1-10 480" "meadow-later Level-1-13 1150" "canyon Level-2-5 480"
  "dusk-peaks Level-3-3 480" "neon CrazyLevel-1-3 480"
)
pids=()
for s in "${shots[@]}"; do
  read -r name level frames <<<"$s"
  for size in 1280x720 720x1280; do
    shoot "$name-$size" "$level" "$size" "$frames" &
    pids+=($!)
  done
done
cat >"$work/menu.json" <<'JSON'
{"version": 1, "events": [{"t": 0.5, "type": "press", "name": "TermsAcceptBtn"}]}
JSON
for size in 1280x720 720x1280; do
  build/dev/app/trelvex --headless --no-sound --window "$size" --frames 200 \
    --input-script "$work/menu.json" --data-dir "$work/data-menu-$size" \
    --screenshot "$work/menu-$size.png" >/dev/null 2>&1 || true
done
wait "${pids[@]}"
mkdir -p "$(dirname "$out")"
wide=() tall=()
for s in "${shots[@]}" "menu"; do
  name=${s%% *}
  [ -f "$work/$name-1280x720.png" ] && wide+=(-label "$name 1280x720" "$work/$name-1280x720.png")
  [ -f "$work/$name-720x1280.png" ] && tall+=(-label "$name 720x1280" "$work/$name-720x1280.png")
done
montage "${wide[@]}" -tile 3x -geometry 480x270+4+4 -pointsize 14 "$work/wide.png"
montage "${tall[@]}" -tile 6x -geometry 240x427+4+4 -pointsize 14 "$work/tall.png"
convert "$work/wide.png" "$work/tall.png" -gravity center -append -colors 192 "$out"
echo "contact sheet: $out"
