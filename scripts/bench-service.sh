#!/usr/bin/env bash
# Load figures for trelvex-service on loopback, with nginx serving the same top-10 bytes from a
# file as the reference. Run by hand (not part of CI):
#   scripts/bench-service.sh [--duration 10] [--connections 32] [--threads 4] [--postgres]
# --postgres runs the service on a throwaway PostgreSQL cluster (scripts/with-postgres.sh)
# instead of SQLite.
# Prints requests per second and p99 latency for: nginx (top-10 file), service top-10 reads
# (as deployed, and from a second process with the top-list cache off), service ride uploads; the ratio of service to nginx; and the error count of every run
# (non-2xx replies, socket errors, and 200 replies that carry an error envelope).
set -euo pipefail
cd "$(dirname "$0")/.."

duration=10
connections=32
threads=4
storage=sqlite
while [[ $# -gt 0 ]]; do
  case "$1" in
    --postgres) storage=postgres; shift ;;
    --duration) duration="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

if [[ $storage == postgres && -z "${TRELVEX_TEST_PG:-}" ]]; then
  exec scripts/with-postgres.sh "$0" --postgres --duration "$duration" \
    --connections "$connections" --threads "$threads"
fi
if [[ $storage == postgres ]]; then
  export TRELVEX_SERVICE_STORAGE=postgres TRELVEX_SERVICE_POSTGRES="$TRELVEX_TEST_PG"
fi
scripts/install-deps.sh --bench
# An optimised build of the service alone, in a folder of its own (warnings are not errors:
# GCC 12 at -O3 reports a false -Wrestrict in code the service does not own).
build_dir=build/service-release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVEX_TESTS=OFF \
  -DTRELVEX_BENCH=OFF -DTRELVEX_WERROR=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target trelvex-service >/dev/null
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

work=$(mktemp -d /tmp/trelvex-bench.XXXXXX)
chmod 755 "$work"
service_pid=""
uncached_pid=""
nginx_pid=""
cleanup() {
  [[ -n "$service_pid" ]] && kill -TERM "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  [[ -n "$uncached_pid" ]] && kill -TERM "$uncached_pid" 2>/dev/null && wait "$uncached_pid" 2>/dev/null
  [[ -n "$nginx_pid" ]] && kill -TERM "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
key=benchkey000000000001
service_port=$(free_port)

TRELVEX_SERVICE_PORT=$service_port TRELVEX_SERVICE_API_KEY=$key \
TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" \
TRELVEX_SERVICE_ACCESS_LOG="" TRELVEX_SERVICE_PER_IP_PER_SECOND=0 \
TRELVEX_SERVICE_PER_DRIVER_UPLOAD_PER_SECOND=0 TRELVEX_SERVICE_DRIVER_CREATION_PER_SECOND=0 \
  "$build_dir/backend/src/trelvex-service" 2>"$work/service.log" &
service_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/service.log" 2>/dev/null && break; sleep 0.1; done
base="http://127.0.0.1:$service_port/api"

# Seed drivers and plausible rides, keep the drivers' ids for the upload run.
python3 - "$base" "$key" "$work" <<'PY'
import base64, json, sys, urllib.request
base, key, work = sys.argv[1:4]
def post(path, fields):
    body = dict(version="1.*", key=key, gameVersion="0.1.0", **fields)
    req = urllib.request.Request(f"{base}/{path}", json.dumps(body).encode(), {"Content-Type": "application/json"})
    return json.loads(urllib.request.urlopen(req).read())
def steps(seconds):
    out, t, x = [], 0.2, 0.0
    while t < seconds - 1e-9:
        out.append(dict(t=round(t, 3), x=round(x, 3), y=1.5, r=10.0, b=0)); t = round(t + 0.2, 3); x += 3
    out.append(dict(t=seconds, x=round(x, 3), y=1.5, r=12.0, b=1))
    return base64.b64encode(json.dumps(out, separators=(",", ":")).encode()).decode()
secrets = []
for i in range(200):
    d = post("driver/new", dict(drivername=f"Bench{i:03d}", force="true"))
    secrets.append(d["driverUniqueId"])
    t = 30.0 + i * 0.137
    post("driver/highscore/new", dict(driverUniqueId=d["driverUniqueId"], name="b", levelId="Level-1-4",
         time=f"{t:.3f}", bike="3", steps=steps(round(t, 3)), type="time", stuntScore="0",
         stuntWheelyTime="0.0", stuntAirTime="0.0", stuntNumFrontFlips="0", stuntNumBackFlips="0"))
top = post("global/highscores", dict(levelId="Level-1-4", limit="10", withSteps="false", type="time"))
assert len(top["highscores"]) == 10, top
open(f"{work}/top10.json", "w").write(json.dumps(top, separators=(",", ":")))
common = dict(version="1.*", key=key, gameVersion="0.1.0")
read = dict(common, levelId="Level-1-4", limit="10", withSteps="false", type="time")
open(f"{work}/read-body.json", "w").write(json.dumps(read))
open(f"{work}/secrets.txt", "w").write("\n".join(secrets))
open(f"{work}/steps.txt", "w").write(steps(45.0))
# Drivers with no rides yet, for uploads that are new bests: the first of every driver/level
# pair inserts a row, every later one (a faster time) updates it.
fresh = [post("driver/new", dict(drivername=f"Fresh{i:03d}", force="true"))["driverUniqueId"]
         for i in range(400)]
with open(f"{work}/bests.lua", "w") as out:
    out.write("local fresh = {%s}\n" % ",".join(f'"{s}"' for s in fresh))
    times = [round(45.0 - 0.2 * k, 3) for k in range(60)]
    out.write("local times = {%s}\n" % ",".join(f'"{t:.3f}"' for t in times))
    out.write("local rideSteps = {%s}\n" % ",".join(f'"{steps(t)}"' for t in times))
PY

# A second process on the same database without the top-list cache: the cost of a real read.
uncached_port=$(free_port)
TRELVEX_SERVICE_PORT=$uncached_port TRELVEX_SERVICE_API_KEY=$key \
TRELVEX_SERVICE_SQLITE_PATH="$work/bench.sqlite" \
TRELVEX_SERVICE_ACCESS_LOG="" TRELVEX_SERVICE_PER_IP_PER_SECOND=0 TRELVEX_SERVICE_TOP_LIST_CACHE_MS=0 \
  "$build_dir/backend/src/trelvex-service" 2>"$work/uncached.log" &
uncached_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/uncached.log" 2>/dev/null && break; sleep 0.1; done

# The service's own reply as the reference file, byte for byte.
curl -s -X POST "$base/global/highscores" --data-binary @"$work/read-body.json" -o "$work/top10.json"
chmod 644 "$work/top10.json"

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
  default_type application/json;
  keepalive_requests 1000;  # as the service's keepAliveMaxCount
  server { listen 127.0.0.1:$nginx_port; root $work; location / { } }
}
NGINX
"$nginx_bin" -c "$work/nginx.conf" -p "$work" 2>"$work/nginx/start.log" &
nginx_pid=$!
sleep 0.5

cat >"$work/count.lua" <<'LUA'
local threads = {}
function setup(thread) table.insert(threads, thread) end
function init(args) failures = 0 end
function response(status, headers, body)
  if status ~= 200 or string.find(body, '"error"', 1, true) then failures = failures + 1 end
end
function done(summary, latency, requests)
  local total = 0
  for _, t in ipairs(threads) do total = total + t:get("failures") end
  io.write(string.format("FAILURES %d\n", total + summary.errors.connect + summary.errors.read +
    summary.errors.write + summary.errors.timeout))
end
LUA
{
  cat "$work/count.lua"
  echo "local body = [[$(cat "$work/read-body.json")]]"
  echo 'wrk.method = "POST"; wrk.body = body; wrk.headers["Content-Type"] = "application/json"'
} >"$work/read.lua"
{
  cat "$work/count.lua"
  echo "local secrets = {}"
  while read -r s; do echo "table.insert(secrets, \"$s\")"; done <"$work/secrets.txt"
  echo "local steps = \"$(cat "$work/steps.txt")\""
  echo "local key = \"$key\""
  cat <<'LUA'
local n = 0
wrk.method = "POST"; wrk.headers["Content-Type"] = "application/json"
function request()
  n = n + 1
  local secret = secrets[(n % #secrets) + 1]
  local level = "Level-" .. ((n % 3) + 1) .. "-" .. ((n % 30) + 1)
  local body = '{"version":"1.*","key":"' .. key .. '","gameVersion":"0.1.0","driverUniqueId":"' ..
    secret .. '","name":"b","levelId":"' .. level .. '","time":"45.000","bike":"3","steps":"' ..
    steps .. '","type":"time","stuntScore":"0","stuntWheelyTime":"0.0","stuntAirTime":"0.0",' ..
    '"stuntNumFrontFlips":"0","stuntNumBackFlips":"0"}'
  return wrk.format(nil, "/api/driver/highscore/new", nil, body)
end
LUA
} >"$work/upload.lua"

# New bests: request q of the run goes to pair q % pairs; pass 0 over the pairs rides 45.000 s,
# every later pass 0.2 s faster. The insert run starts on drivers without rides; the update run
# goes over the pairs the insert run filled, starting one pass faster.
bests() {  # first-pass pairs-limit -> script
  {
    cat "$work/count.lua"
    cat "$work/bests.lua"
    echo "local key = \"$key\"; local firstPass = $1; local limit = $2; local threadCount = $threads"
    cat <<'LUA'
local nextId = 0
function setup(thread)
  table.insert(threads, thread); thread:set("tid", nextId); nextId = nextId + 1
end
local n = 0
wrk.method = "POST"; wrk.headers["Content-Type"] = "application/json"
function request()
  local q = n * threadCount + tid
  n = n + 1
  local pairCount = limit > 0 and limit or #fresh * 90
  local pair = q % pairCount
  local pass = math.min(firstPass + math.floor(q / pairCount), #times - 1)
  local secret = fresh[(pair % #fresh) + 1]
  local lv = math.floor(pair / #fresh) % 90
  local level = "Level-" .. (math.floor(lv / 30) + 1) .. "-" .. ((lv % 30) + 1)
  local body = '{"version":"1.*","key":"' .. key .. '","gameVersion":"0.1.0","driverUniqueId":"' ..
    secret .. '","name":"b","levelId":"' .. level .. '","time":"' .. times[pass + 1] ..
    '","bike":"3","steps":"' .. rideSteps[pass + 1] .. '","type":"time","stuntScore":"0",' ..
    '"stuntWheelyTime":"0.0","stuntAirTime":"0.0","stuntNumFrontFlips":"0","stuntNumBackFlips":"0"}'
  return wrk.format(nil, "/api/driver/highscore/new", nil, body)
end
LUA
  } >"$work/bests-$1.lua"
  echo "$work/bests-$1.lua"
}

run() {  # name url script -> "rps p99 failures"
  local out
  out=$(wrk -t"$threads" -c"$connections" -d"${duration}s" --latency -s "$3" "$2" 2>&1)
  echo "$out" >"$work/$1.wrk"
  local rps p99 failures non2xx
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  failures=$(awk '/^FAILURES/ {print $2}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  echo "$rps ${p99:-?} $(( ${failures:-0} + ${non2xx:-0} ))"
}
empty="$work/empty.lua"; cat "$work/count.lua" >"$empty"

read -r nginx_rps nginx_p99 nginx_err < <(run nginx "http://127.0.0.1:$nginx_port/top10.json" "$empty")
read -r top_rps top_p99 top_err < <(run top10 "$base/global/highscores" "$work/read.lua")
read -r raw_rps raw_p99 raw_err < <(run uncached "http://127.0.0.1:$uncached_port/api/global/highscores" "$work/read.lua")
read -r up_rps up_p99 up_err < <(run upload "$base/driver/highscore/new" "$work/upload.lua")
read -r ins_rps ins_p99 ins_err < <(run inserts "$base/driver/highscore/new" "$(bests 0 0)")
inserted=$(awk '/requests in/ {print $1}' "$work/inserts.wrk")
pairs=$(( inserted < 400 * 90 ? inserted : 400 * 90 ))
read -r upd_rps upd_p99 upd_err < <(run updates "$base/driver/highscore/new" "$(bests 1 "$pairs")")

echo
echo "trelvex-service load, loopback, wrk -t$threads -c$connections -d${duration}s, $(nproc) cores, $storage"
printf '%-28s %12s %10s %8s\n' "run" "req/s" "p99" "errors"
printf '%-28s %12s %10s %8s\n' "nginx, top-10 file" "$nginx_rps" "$nginx_p99" "$nginx_err"
printf '%-28s %12s %10s %8s\n' "service, top-10 read" "$top_rps" "$top_p99" "$top_err"
printf '%-28s %12s %10s %8s\n' "service, top-10, no cache" "$raw_rps" "$raw_p99" "$raw_err"
printf '%-28s %12s %10s %8s\n' "service, ride upload" "$up_rps" "$up_p99" "$up_err"
printf '%-28s %12s %10s %8s\n' "upload, new best (insert)" "$ins_rps" "$ins_p99" "$ins_err"
printf '%-28s %12s %10s %8s\n' "upload, new best (update)" "$upd_rps" "$upd_p99" "$upd_err"
echo "(the plain upload rides 45.000 s again on known pairs, mostly changing nothing; the insert"
echo " run made $inserted uploads over $((400 * 90)) fresh pairs, the update run went faster on $pairs of them)"
python3 -c "print(f'new best / plain upload: insert {float(\"$ins_rps\")/float(\"$up_rps\"):.2f}x, update {float(\"$upd_rps\")/float(\"$up_rps\"):.2f}x')"
ratio=$(python3 -c "print(f'{float(\"$top_rps\")/float(\"$nginx_rps\"):.2f}')")
echo "top-10 reads / nginx: ${ratio}x (goal >= 0.50x, 0 errors)"
