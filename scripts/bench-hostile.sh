#!/usr/bin/env bash
# Hostile-client figures for trelvex-service on loopback (slow: a few minutes; run by hand):
#   1. bodies over maxBodyBytes written whole before reading (300 KB, 2 MB, 50 MB), plain and
#      TLS: how many got their 413;
#   2. 1,000 clients from one address, each on its own connection, pinging at once;
#   3. memory with 10,000 idle TLS connections and after they closed, three rounds;
#   4. new TLS connections per second (openssl s_time) against nginx with the same certificate
#      (when nginx is installed: scripts/install-deps.sh --bench);
#   5. a SQLite backup of a 40 MB database while 16 clients upload rides.
#   scripts/bench-hostile.sh [--connections 10000] [--crowd 1000]
set -euo pipefail
cd "$(dirname "$0")/.."
connections=10000
crowd=1000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --connections) connections="$2"; shift 2 ;;
    --crowd) crowd="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build_dir=build/service-release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
  -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
cmake --build "$build_dir" -j 6 --target trelvex-service >/dev/null
service="$build_dir/backend/src/trelvex-service"

work=$(mktemp -d /tmp/trelvex-hostile.XXXXXX)
pid=""
nginx_pid=""
stop() {
  if [[ -n "$pid" ]]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  pid=""
}
cleanup() {
  stop
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n "$(ulimit -Hn)"
key=benchkey000000000001
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1

# start NAME [VAR=VALUE...]: the service with its defaults except for what is given.
start() {
  local name=$1
  shift
  port=$(free_port)
  env TRELVEX_SERVICE_PORT="$port" TRELVEX_SERVICE_API_KEY=$key TRELVEX_SERVICE_ACCESS_LOG="" \
    TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" "$@" "$service" 2>"$work/$name.log" &
  pid=$!
  for _ in $(seq 100); do grep -q "listening on" "$work/$name.log" 2>/dev/null && break; sleep 0.1; done
}
tls=(TRELVEX_SERVICE_CERT_FILE="$work/cert.pem" TRELVEX_SERVICE_KEY_FILE="$work/key.pem")
status=0

echo "== refused bodies written whole (default limits, maxBodyBytes 256 KB)"
start plain
python3 bench/service/hostile.py refused --port "$port" --key $key || status=1
stop
start tls "${tls[@]}"
python3 bench/service/hostile.py refused --port "$port" --key $key --tls || status=1
stop

echo
echo "== $crowd clients from one address (default limits)"
start crowd
python3 bench/service/hostile.py crowd --port "$port" --key $key --clients "$crowd" || status=1
stop

echo
echo "== $connections idle TLS connections (one address may hold them all here)"
start memory "${tls[@]}" TRELVEX_SERVICE_MAX_CONNECTIONS_PER_ADDRESS=0 \
  TRELVEX_SERVICE_HEADER_TIMEOUT_MS=120000
python3 bench/service/hostile.py tls-memory --port "$port" --key $key --pid "$pid" \
  --connections "$connections" --rounds 3 || status=1
stop

nginx_bin=$(command -v nginx || true)
# openssl s_time: 8 clients at once, each a new full handshake and a GET per connection, 5 s.
handshakes() {
  local out=$work/s_time.$1
  for n in $(seq 8); do
    openssl s_time -connect "127.0.0.1:$1" -new -time 5 -www "$2" >"$out.$n" 2>/dev/null &
  done
  wait  # called in $(...): only the clients are this shell's children
  cat "$out".* | sed -n 's/^\([0-9]*\) connections in \([0-9.]*\) real seconds.*/\1 \2/p' |
    awk '{ rate += $1 / $2 } END { printf "%.0f", rate }'
}
echo
echo "== new TLS connections per second (8 openssl s_time clients: a full handshake and a GET each)"
start handshakes "${tls[@]}" TRELVEX_SERVICE_PER_IP_PER_SECOND=0
service_rate=$(handshakes "$port" /nothing)  # answered on the loop, as nginx answers
stop
echo "service                        $service_rate per second"
if [[ -n "$nginx_bin" ]]; then
  nginx_port=$(free_port)
  mkdir -p "$work/nginx"
  cat >"$work/nginx.conf" <<NGINX
daemon off;
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx/error.log;
user root;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server {
    listen 127.0.0.1:$nginx_port ssl;
    ssl_certificate $work/cert.pem; ssl_certificate_key $work/key.pem;
    location / { return 200 '{"status":"ok"}'; }
  }
}
NGINX
  "$nginx_bin" -c "$work/nginx.conf" -p "$work" 2>"$work/nginx/start.log" &
  nginx_pid=$!
  sleep 0.5
  nginx_rate=$(handshakes "$nginx_port" /health)
  kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
  echo "nginx                          $nginx_rate per second"
  python3 -c "print(f'service / nginx                {$service_rate / max(1, $nginx_rate):.2f}x')"
fi

echo
echo "== SQLite backup while 16 clients upload (40 MB database)"
start backup TRELVEX_SERVICE_PER_IP_PER_SECOND=0 TRELVEX_SERVICE_PER_DRIVER_UPLOAD_PER_SECOND=0
python3 - "$work/bench.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=30)
db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
           "INSERT INTO support_requests (request_hash, email, details, device, save_game, "
           "game_version, os_version, created_ms) SELECT 'filler' || i, 'a@b.example', '', '', "
           "hex(randomblob(5000)), '', '', 0 FROM n")
db.commit()
PY
python3 bench/service/hostile.py uploads --port "$port" --key $key --seconds 40 >"$work/uploads.txt" &
loader=$!
sleep 3
started=$(date +%s.%N)
if env TRELVEX_SERVICE_API_KEY=$key TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" \
    timeout 35 "$service" backup "$work/copy.bin" >/dev/null 2>&1; then
  took=$(python3 -c "import time; print(f'{time.time() - $started:.2f}')")
  echo "backup finished                in $took s, $(du -m "$work/copy.bin" | cut -f1) MB"
else
  echo "backup                         did not finish within 35 s"
  status=1
fi
wait "$loader"
echo "uploads meanwhile              $(cat "$work/uploads.txt")"
stop
exit $status
