#!/usr/bin/env bash
# Runs trelvex-service locally over HTTPS on 127.0.0.1 with a self-signed certificate made for
# that address, and tells the game where it is.
#
#   scripts/run-service.sh                 build (release) and serve in the foreground
#   eval "$(scripts/run-service.sh --background)" && scripts/play.sh
#                                          serve in the background; the game finds it through
#                                          the exported TRELVEX_SERVICE_URL, TRELVEX_CA_FILE
#                                          and TRELVEX_API_KEY
#   scripts/run-service.sh --stop          stop the background service
#
# Options: --port N (default 8443), --preset NAME (default release: an optimised build in build/service-release), --dir FOLDER (state:
# certificate, database, log; default build/service-local). Other TRELVEX_SERVICE_* variables
# of the environment reach the service unchanged (see docs/service.md).
set -euo pipefail
cd "$(dirname "$0")/.."

port=8443
preset=release
dir=build/service-local
mode=foreground
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --preset) preset="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --background) mode=background; shift ;;
    --stop) mode=stop; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

if [[ $mode == stop ]]; then
  if [[ -f "$dir/service.pid" ]] && kill -TERM "$(cat "$dir/service.pid")" 2>/dev/null; then
    echo "run-service: stopped" >&2
  else
    echo "run-service: not running" >&2
  fi
  rm -f "$dir/service.pid"
  exit 0
fi

if [[ $preset == release ]]; then
  # The service alone, optimised, in a folder of its own; warnings are not errors here because
  # GCC 12 at -O3 reports a false -Wrestrict in code the service does not own.
  build_dir=build/service-release
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
    -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
else
  build_dir="build/$preset"
  cmake --preset "$preset" >/dev/null
fi
cmake --build "$build_dir" -j "$(nproc)" --target trelvex-service >/dev/null
binary="$build_dir/backend/src/trelvex-service"

cert="$dir/cert.pem"
key="$dir/key.pem"
if [[ ! -s "$cert" || ! -s "$key" ]]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$key" -out "$cert" >/dev/null 2>&1
  chmod 600 "$key"
  echo "run-service: made a self-signed certificate for 127.0.0.1 in $cert" >&2
fi

# A key of this machine's own, made once: 20 lower-case letters and digits, as the game wants.
if [[ ! -s "$dir/api-key" ]]; then
  (umask 077; openssl rand -hex 10 >"$dir/api-key")
fi
export TRELVEX_SERVICE_API_KEY="$(cat "$dir/api-key")"
export TRELVEX_SERVICE_BIND=127.0.0.1
export TRELVEX_SERVICE_PORT="$port"
export TRELVEX_SERVICE_CERT_FILE="$cert"
export TRELVEX_SERVICE_KEY_FILE="$key"
export TRELVEX_SERVICE_SQLITE_PATH="${TRELVEX_SERVICE_SQLITE_PATH:-$dir/service.sqlite}"

url="https://127.0.0.1:$port/api/"
exports="export TRELVEX_SERVICE_URL=$url
export TRELVEX_CA_FILE=$cert
export TRELVEX_API_KEY=$TRELVEX_SERVICE_API_KEY"

if [[ $mode == foreground ]]; then
  echo "run-service: for the game, in another shell:" >&2
  echo "$exports" >&2
  exec "$binary"
fi

if [[ -f "$dir/service.pid" ]] && kill -0 "$(cat "$dir/service.pid")" 2>/dev/null; then
  echo "run-service: already running (pid $(cat "$dir/service.pid"))" >&2
else
  nohup "$binary" >"$dir/access.log" 2>"$dir/service.log" &
  echo $! >"$dir/service.pid"
  for _ in $(seq 100); do
    grep -q "listening on" "$dir/service.log" 2>/dev/null && break
    if ! kill -0 "$(cat "$dir/service.pid")" 2>/dev/null; then
      echo "run-service: the service did not start:" >&2
      cat "$dir/service.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "run-service: serving at $url (log $dir/service.log, stop with scripts/run-service.sh --stop)" >&2
fi
echo "$exports"
