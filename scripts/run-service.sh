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
# Options: --port N (default 8443; 0: any free port, kept in the state folder), --preset NAME
# (default release: an optimised build in build/service-release), --binary FILE (a service
# already built: no build), --dir FOLDER (state: certificate, database, log; default
# build/service-local), --seed FOLDER (load the house riders' rides from FOLDER, e.g.
# backend/seed, before the service starts), --plain (HTTP on loopback, no certificate: for the
# browser build, which would not trust ours), --origin ORIGIN (a page that may call it).
# Other TRELVEX_SERVICE_* variables of the environment reach the service unchanged (see
# docs/service.md).
set -euo pipefail
cd "$(dirname "$0")/.."

port=8443
preset=release
dir=build/service-local
mode=foreground
binary=
seed=
plain=0
origin=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --preset) preset="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --plain) plain=1; shift ;;
    --origin) origin="$2"; shift 2 ;;
    --background) mode=background; shift ;;
    --stop) mode=stop; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

if [[ $mode == stop ]]; then
  if [[ -f "$dir/service.pid" ]] && kill -TERM "$(cat "$dir/service.pid")" 2>/dev/null; then
    for _ in $(seq 100); do
      kill -0 "$(cat "$dir/service.pid")" 2>/dev/null || break
      sleep 0.05
    done
    echo "run-service: stopped" >&2
  else
    echo "run-service: not running" >&2
  fi
  rm -f "$dir/service.pid"
  exit 0
fi

if [[ -n $binary ]]; then
  :
elif [[ $preset == release ]]; then
  # The service alone, optimised, in a folder of its own; warnings are not errors here because
  # GCC 12 at -O3 reports a false -Wrestrict in code the service does not own.
  build_dir=build/service-release
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
    -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
else
  build_dir="build/$preset"
  cmake --preset "$preset" >/dev/null
fi
if [[ -z $binary ]]; then
  cmake --build "$build_dir" -j "$(nproc)" --target trelvex-service >/dev/null
  binary="$build_dir/backend/src/trelvex-service"
fi

cert="$dir/cert.pem"
key="$dir/key.pem"
if [[ $plain -eq 0 && ( ! -s "$cert" || ! -s "$key" ) ]]; then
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
scheme=http
if [[ $plain -eq 0 ]]; then
  scheme=https
  export TRELVEX_SERVICE_CERT_FILE="$cert"
  export TRELVEX_SERVICE_KEY_FILE="$key"
fi
[[ -n $origin ]] && export TRELVEX_SERVICE_CORS_ORIGINS="$origin"
export TRELVEX_SERVICE_SQLITE_PATH="${TRELVEX_SERVICE_SQLITE_PATH:-$dir/service.sqlite}"

running=0
if [[ -f "$dir/service.pid" ]] && kill -0 "$(cat "$dir/service.pid")" 2>/dev/null; then
  running=1
  [[ -s "$dir/port" ]] && port=$(cat "$dir/port")
fi
if [[ $running -eq 0 && -n $seed ]]; then
  "$binary" seed "$seed" >"$dir/seed.log" 2>&1 || {
    echo "run-service: the house riders were not loaded:" >&2
    cat "$dir/seed.log" >&2
  }
fi

exports() {
  echo "export TRELVEX_SERVICE_URL=$scheme://127.0.0.1:$port/api/"
  [[ $plain -eq 0 ]] && echo "export TRELVEX_CA_FILE=$cert"
  echo "export TRELVEX_API_KEY=$TRELVEX_SERVICE_API_KEY"
}

if [[ $mode == foreground ]]; then
  echo "run-service: for the game, in another shell:" >&2
  exports >&2
  exec "$binary"
fi

if [[ $running -eq 1 ]]; then
  echo "run-service: already running (pid $(cat "$dir/service.pid"))" >&2
else
  # A session of its own: a Ctrl-C meant for one game does not stop a service others use.
  setsid "$binary" </dev/null >"$dir/access.log" 2>"$dir/service.log" &
  echo $! >"$dir/service.pid"
  for _ in $(seq 100); do
    if grep -q "listening on" "$dir/service.log" 2>/dev/null; then
      # Port 0 picks a free one: the log names it.
      port=$(sed -n 's|.*listening on [a-z]*://[0-9.]*:\([0-9]*\)/.*|\1|p' "$dir/service.log" | tail -1)
      echo "$port" >"$dir/port"
      break
    fi
    if ! kill -0 "$(cat "$dir/service.pid")" 2>/dev/null; then
      echo "run-service: the service did not start:" >&2
      cat "$dir/service.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [[ $port == 0 ]]; then
    echo "run-service: the service did not say where it listens:" >&2
    cat "$dir/service.log" >&2
    exit 1
  fi
  echo "run-service: serving at $scheme://127.0.0.1:$port/api/ (log $dir/service.log, stop with scripts/run-service.sh --stop)" >&2
fi
exports
