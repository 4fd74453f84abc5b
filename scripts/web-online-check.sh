#!/usr/bin/env bash
# The browser build online: serves the built page (build/web/site, from scripts/web.sh) and the
# service on 127.0.0.1, gives the page a trelvex-settings.json for that service, lets headless
# Chromium run the game for a while and checks in the service's access log that the browser's
# preflight was answered and the game's own requests got through. It first builds what it
# needs (the page and the dev preset's service; quick when both are up to date), so it also
# runs on a fresh clone. Bounded: about 30 s after the builds.
#   scripts/web-online-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build_log=$(mktemp)
if ! scripts/web.sh --build-only --no-figures >"$build_log" 2>&1; then
  tail -40 "$build_log"
  echo "web-online-check: the web build failed"
  exit 1
fi
if ! { cmake --preset dev && cmake --build --preset dev --target trelvex-service -j "$(nproc)"; } \
  >"$build_log" 2>&1; then
  tail -40 "$build_log"
  echo "web-online-check: the service did not build"
  exit 1
fi
rm -f "$build_log"
service=build/dev/backend/src/trelvex-service

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
page_port=$(free_port)
service_port=$(free_port)
key=webcheck000000000001

cp -r build/web/site "$work/site"
printf '{"SERVER_API_URL": "http://127.0.0.1:%s/api/", "SERVER_API_KEY": "%s"}\n' \
  "$service_port" "$key" >"$work/site/trelvex-settings.json"
echo '{"events": [{"t": 1.0, "type": "press", "name": "TermsAcceptBtn"}]}' >"$work/site/script.json"

TRELVEX_SERVICE_BIND=127.0.0.1 TRELVEX_SERVICE_PORT=$service_port TRELVEX_SERVICE_API_KEY=$key \
  TRELVEX_SERVICE_SQLITE_PATH="$work/service.sqlite" TRELVEX_SERVICE_ACCESS_LOG="$work/access.log" \
  TRELVEX_SERVICE_CORS_ORIGINS="http://127.0.0.1:$page_port" TRELVEX_SERVICE_PASSWORD_COST=min \
  timeout 60 "$service" >"$work/service.out" 2>&1 &
pids+=($!)
(cd "$work/site" && exec timeout 60 python3 -m http.server "$page_port" --bind 127.0.0.1) \
  >"$work/page.out" 2>&1 &
pids+=($!)
sleep 2
timeout 25 chromium --headless=new --no-sandbox --no-first-run --mute-audio \
  --user-data-dir="$work/profile" --enable-unsafe-swiftshader --use-angle=swiftshader \
  --window-size=1024,768 --remote-debugging-port=0 \
  "http://127.0.0.1:$page_port/index.html?script=/script.json" >/dev/null 2>&1 || true

log="$work/access.log"
preflights=$(grep -c '"method":"OPTIONS".*"status":204' "$log" || true)
answered=$(grep -c '"method":"POST".*"status":200' "$log" || true)
echo "web online check: $preflights preflights answered, $answered requests of the game answered"
grep -o '"method":"POST","path":"[^"]*"' "$log" | sort | uniq -c | sed 's/^/  /' || true
if [[ "$preflights" -lt 1 || "$answered" -lt 2 ]]; then
  echo "web online check: FAILED (the page did not reach the service)"
  exit 1
fi
echo "web online check: passed"
