#!/usr/bin/env bash
# The deployment of deploy/nginx.conf on one machine: several trelvex-service instances over one
# PostgreSQL database, nginx in front with TLS on 127.0.0.1.
#
#   scripts/run-deployment.sh --postgres CONNINFO [--instances 2] [--port 8443] [--dir FOLDER]
#                             [--per-address 256] [--background]
#                                                  start (foreground: until Ctrl-C)
#   scripts/run-deployment.sh --postgres CONNINFO --restart N [--dir FOLDER]
#                                                  start instance N again on its port (after
#                                                  it died), in the background
#   scripts/run-deployment.sh --stop [--dir FOLDER] stop what --background started
#
# The folder (default build/deployment) keeps the certificate, the API key, each instance's
# pid, port and logs (instance-N.*), and nginx's. Other TRELVEX_SERVICE_* variables of the
# environment reach every instance (see docs/service.md). With --background it prints the
# exports the game and the load scripts read: TRELVEX_SERVICE_URL, TRELVEX_CA_FILE,
# TRELVEX_API_KEY, and TRELVEX_DEPLOYMENT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

instances=2
per_address=256  # requests in progress at once from one address, at nginx (carrier NAT)
port=8443
dir=build/deployment
postgres=""
mode=foreground
while [[ $# -gt 0 ]]; do
  case "$1" in
    --postgres) postgres="$2"; shift 2 ;;
    --instances) instances="$2"; shift 2 ;;
    --per-address) per_address="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --background) mode=background; shift ;;
    --stop) mode=stop; shift ;;
    --restart) mode=restart; restart="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

stop_all() {
  for f in "$dir"/nginx.pid "$dir"/instance-*.pid; do
    [[ -f "$f" ]] || continue
    kill -TERM "$(cat "$f")" 2>/dev/null || true
    rm -f "$f"
  done
}
if [[ $mode == stop ]]; then
  stop_all
  echo "run-deployment: stopped" >&2
  exit 0
fi
if [[ -z "$postgres" ]]; then
  echo "run-deployment: --postgres CONNINFO is needed (scripts/with-postgres.sh gives one in TRELVEX_TEST_PG)" >&2
  exit 2
fi

scripts/install-deps.sh --bench >&2
build_dir=build/service-release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
  -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
cmake --build "$build_dir" -j 6 --target trelvex-service >/dev/null
binary="$build_dir/backend/src/trelvex-service"
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

cert="$dir/cert.pem"
key="$dir/key.pem"
if [[ ! -s "$cert" || ! -s "$key" ]]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" -keyout "$key" -out "$cert" >/dev/null 2>&1
  chmod 600 "$key"
fi
if [[ ! -s "$dir/api-key" ]]; then
  (umask 077; openssl rand -hex 10 >"$dir/api-key")
fi
export TRELVEX_SERVICE_API_KEY="$(cat "$dir/api-key")"
export TRELVEX_SERVICE_STORAGE=postgres
export TRELVEX_SERVICE_POSTGRES="$postgres"
export TRELVEX_SERVICE_BIND=127.0.0.1
export TRELVEX_SERVICE_TRUSTED_PROXIES=127.0.0.1
# The schema once, before the instances race for it.
"$binary" migrate >&2

if [[ $mode == restart ]]; then
  p=$(cat "$dir/instance-$restart.port")
  TRELVEX_SERVICE_PORT=$p TRELVEX_SERVICE_ACCESS_LOG="$dir/instance-$restart.access.log" \
    nohup "$binary" >/dev/null 2>"$dir/instance-$restart.log" &
  echo $! >"$dir/instance-$restart.pid"
  for _ in $(seq 100); do
    grep -q "listening on" "$dir/instance-$restart.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "listening on" "$dir/instance-$restart.log" || { cat "$dir/instance-$restart.log" >&2; exit 1; }
  echo "instance $restart listens again on 127.0.0.1:$p" >&2
  exit 0
fi

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
stop_all
upstreams=""
for i in $(seq 1 "$instances"); do
  p=$(free_port)
  TRELVEX_SERVICE_PORT=$p TRELVEX_SERVICE_ACCESS_LOG="$dir/instance-$i.access.log" \
    nohup "$binary" >/dev/null 2>"$dir/instance-$i.log" &
  echo $! >"$dir/instance-$i.pid"
  echo "$p" >"$dir/instance-$i.port"
  upstreams+="        server 127.0.0.1:$p max_fails=1 fail_timeout=2s;"$'\n'
done
for i in $(seq 1 "$instances"); do
  for _ in $(seq 100); do
    grep -q "listening on" "$dir/instance-$i.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "listening on" "$dir/instance-$i.log" || { cat "$dir/instance-$i.log" >&2; stop_all; exit 1; }
done

user_line=""
[[ $(id -u) -eq 0 ]] && user_line="user root;"
mkdir -p "$dir"/nginx-{body,proxy,fastcgi,uwsgi,scgi}
python3 - "$dir" "$port" "$cert" "$key" "$user_line" "$upstreams" "$per_address" <<'PY'
import sys
state, port, cert, key, user_line, upstreams, per_address = sys.argv[1:8]
text = open("deploy/nginx.conf").read()
for name, value in {"@STATE@": state, "@LISTEN@": f"127.0.0.1:{port}", "@CERT@": cert,
                    "@KEY@": key, "@USER_LINE@": user_line, "@UPSTREAMS@": upstreams.rstrip(),
                    "@PER_ADDRESS@": per_address}.items():
    text = text.replace(name, value)
open(f"{state}/nginx.conf", "w").write(text)
PY
"$nginx_bin" -t -c "$dir/nginx.conf" -p "$dir" >/dev/null 2>&1 || { "$nginx_bin" -t -c "$dir/nginx.conf" -p "$dir"; stop_all; exit 1; }
"$nginx_bin" -c "$dir/nginx.conf" -p "$dir" -g "daemon off;" >/dev/null 2>>"$dir/nginx-error.log" &
echo $! >"$dir/nginx.pid"
for _ in $(seq 50); do
  curl -s -o /dev/null --cacert "$cert" "https://127.0.0.1:$port/health" && break
  sleep 0.1
done

exports="export TRELVEX_SERVICE_URL=https://127.0.0.1:$port/api/
export TRELVEX_CA_FILE=$cert
export TRELVEX_API_KEY=$TRELVEX_SERVICE_API_KEY
export TRELVEX_DEPLOYMENT_DIR=$dir"
echo "run-deployment: nginx on https://127.0.0.1:$port/ before $instances instances (state in $dir)" >&2
if [[ $mode == background ]]; then
  echo "$exports"
  exit 0
fi
echo "$exports" >&2
trap stop_all EXIT INT TERM
wait
