#!/usr/bin/env bash
# scripts/play.sh with no service configured, as a new player starts it: from an empty data
# folder the game gets a service of its own with the house riders, Level-1-1's details offer
# them, beating the easiest pays its coins, the ride reaches the global list, a second game
# shares the service and the last one to end stops it. Bounded: about a minute.
#   tests/play/embedded-service.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
state="$work/data/local-service"
cleanup() {
  if [[ -f $state/service.pid ]]; then kill "$(cat "$state/service.pid")" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "embedded-service: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TRELVEX_PLAY_BUILD_DIR="$build"
unset TRELVEX_SERVICE_URL TRELVEX_API_KEY TRELVEX_CA_FILE
play() { timeout 120 scripts/play.sh --headless --window 1280x720 "$@"; }

# The first ride: the details, the easiest house rider chosen, a throttle ride to the goal.
cat >"$work/first-ride.json" <<'JSON'
{"events": [
    {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"},
    {"t": 3.0, "type": "press", "name": "SingleplayerBtn"},
    {"t": 4.0, "type": "press", "name": "LevelBtn", "index": 0},
    {"t": 5.5, "type": "press", "name": "TimeRaceSelect2Btn"},
    {"t": 6.5, "type": "press", "name": "SinglePlayerStartLevelBtn"},
    {"t": 8.0, "type": "press", "name": "HandpostureOkBtn"},
    {"t": 8.3, "type": "press", "name": "InGameStartLevelBtn"},
    {"t": 8.5, "type": "key", "key": "Up", "down": true},
    {"t": 22.5, "type": "key", "key": "Up", "down": false},
    {"t": 23.5, "type": "press", "name": "InGameLevelFinishedResumeBtn"}
]}
JSON
play --data-dir "$work/data" --input-script "$work/first-ride.json" --frames 1560 \
  >"$work/first.log" 2>&1 || { cat "$work/first.log"; fail "the first game failed"; }

[[ -s $state/port ]] || fail "no local service was started"
[[ ! -f $state/service.pid ]] && grep -q "trelvex-service: stopped" "$state/service.log" ||
  fail "the service outlived the game"
grep -q "seeded" "$state/seed.log" || { cat "$state/seed.log"; fail "no house riders"; }
grep -q '"path":"/api/competition/highscores","status":200' "$state/access.log" ||
  fail "the details never asked for the competition"
python3 - "$work/data/savegame.dat" "$state/service.sqlite" <<'PY' || fail "see above"
import json, sqlite3, sys
save = json.load(open(sys.argv[1]))
# A new player has 500 coins; beating the easiest of the three riders pays 30.
if save["coins"] != 530:
    sys.exit(f"coins {save['coins']}, not 530")
db = sqlite3.connect(sys.argv[2])
rows = db.execute("SELECT d.name, d.house FROM rides r JOIN drivers d ON d.public_id = "
                  "r.driver_id WHERE r.level_id = 'Level-1-1' AND r.validated = 1 "
                  "ORDER BY r.time_ms").fetchall()
names = [name for name, house in rows]
if [n for n, h in rows if h] != ["Bot Ace", "Bot Pro", "Bot Rookie"]:
    sys.exit(f"house riders on Level-1-1: {rows}")
if save["clientPlayerName"] not in names:
    sys.exit(f"the player's ride is not on the global list: {rows}")
PY

# Two games at once: the second joins the first one's service, which stops with the last.
echo '{"events": []}' >"$work/idle.json"
play --data-dir "$work/data" --input-script "$work/idle.json" --frames 600 --fixed-frames \
  >"$work/long.log" 2>&1 &
long=$!
for _ in $(seq 100); do
  [[ -f $state/service.pid ]] && kill -0 "$(cat "$state/service.pid")" 2>/dev/null && break
  sleep 0.1
done
first_pid=$(cat "$state/service.pid")
play --data-dir "$work/data" --input-script "$work/idle.json" --frames 5 >"$work/short.log" 2>&1 ||
  { cat "$work/short.log"; fail "the second game failed"; }
grep -q "already running" "$work/short.log" || { cat "$work/short.log"; fail "no shared service"; }
kill -0 "$first_pid" 2>/dev/null || fail "the second game stopped the first one's service"
wait "$long" || { cat "$work/long.log"; fail "the first game failed"; }
if kill -0 "$first_pid" 2>/dev/null; then fail "the service outlived both games"; fi

# --offline, and a configured service, start nothing.
rm -f "$state/service.pid"
play --offline --data-dir "$work/data" --frames 5 >"$work/offline.log" 2>&1
[[ ! -f $state/service.pid ]] || fail "--offline started a service"
echo "embedded-service: ok"
