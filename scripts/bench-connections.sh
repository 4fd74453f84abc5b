#!/usr/bin/env bash
# Connection figures for trelvex-service on loopback (slow: about a minute; run by hand):
#   1. 10,000 idle connections held open while one client pings: the ping's p50/p99 with and
#      without them (ratio in the same run) and the service's memory.
#   2. 200 clients trickling a body at 10 bytes a second: when each is cut off, and the ping's
#      p99 beside them against alone.
#   scripts/bench-connections.sh [--idle 10000] [--tricklers 200]
# The service runs with its default limits, except that one address may hold all the idle
# connections (they all come from 127.0.0.1 here).
set -euo pipefail
cd "$(dirname "$0")/.."
idle=10000
tricklers=200
while [[ $# -gt 0 ]]; do
  case "$1" in
    --idle) idle="$2"; shift 2 ;;
    --tricklers) tricklers="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build_dir=build/service-release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
  -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
cmake --build "$build_dir" -j 6 --target trelvex-service >/dev/null

work=$(mktemp -d /tmp/trelvex-connections.XXXXXX)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Both sides hold one descriptor per connection.
ulimit -n "$(ulimit -Hn)"
key=benchkey000000000001
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
TRELVEX_SERVICE_PORT=$port TRELVEX_SERVICE_API_KEY=$key TRELVEX_SERVICE_ACCESS_LOG="" \
TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" TRELVEX_SERVICE_PER_IP_PER_SECOND=0 \
TRELVEX_SERVICE_MAX_CONNECTIONS_PER_ADDRESS=0 TRELVEX_SERVICE_HEADER_TIMEOUT_MS=120000 \
  "$build_dir/backend/src/trelvex-service" 2>"$work/service.log" &
pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/service.log" 2>/dev/null && break; sleep 0.1; done
echo "== $idle idle connections (header time-out raised to 120 s so that they stay)"
status=0
python3 bench/service/load.py idle --port "$port" --key "$key" --idle "$idle" --pid "$pid" || status=1
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true

# Again with the default time-outs for the slow bodies.
TRELVEX_SERVICE_PORT=$port TRELVEX_SERVICE_API_KEY=$key TRELVEX_SERVICE_ACCESS_LOG="" \
TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" TRELVEX_SERVICE_PER_IP_PER_SECOND=0 \
TRELVEX_SERVICE_MAX_CONNECTIONS_PER_ADDRESS=0 \
  "$build_dir/backend/src/trelvex-service" 2>"$work/service2.log" &
pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/service2.log" 2>/dev/null && break; sleep 0.1; done
echo
echo "== $tricklers slow bodies at 10 bytes/s (default body time-out 10 s, minimum 1024 bytes/s)"
python3 bench/service/load.py trickle --port "$port" --key "$key" --clients "$tricklers" \
  --rate 10 --pings 500 --limit 30 --body-timeout 10 || status=1
exit $status
