#!/usr/bin/env bash
# The two-instance deployment under failure, on one machine (slow: two minutes or so; not part
# of scripts/test.sh): a throwaway PostgreSQL with fsync and synchronous commits on, two
# trelvex-service instances behind nginx (scripts/run-deployment.sh), then
#   1. 200 clients upload rides over HTTPS; one instance gets kill -9 a third of the way in.
#      Every upload that was acknowledged must be readable afterwards, and the other instance
#      must keep answering. The killed instance is started again and must serve.
#   2. The same uploads while PostgreSQL itself crashes (immediate stop, then recovery):
#      nothing acknowledged may be lost, and uploads must be taken again afterwards.
#   3. nginx's own 413 and 429 carry the service's JSON envelope, and so does its 502 once
#      no instance is left.
#   4. Both instances restarted with a per-address limit; one address pings through nginx as
#      fast as it can: what is allowed must be one shared bucket's worth, not one per instance.
#   scripts/test-deployment.sh [--clients 200] [--seconds 9]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${TRELVEX_TEST_PG:-}" ]]; then
  TRELVEX_PG_DURABLE=1 exec scripts/with-postgres.sh "$0" "$@"
fi
clients=200
seconds=9
while [[ $# -gt 0 ]]; do
  case "$1" in
    --clients) clients="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
dir=$(mktemp -d /tmp/trelvex-deployment.XXXXXX)
chmod 755 "$dir"
trap 'scripts/run-deployment.sh --stop --dir "$dir" >/dev/null 2>&1; rm -rf "$dir"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

# Uploads and limits are what is measured here, not the per-driver or per-address limits.
export TRELVEX_SERVICE_PER_IP_PER_SECOND=0 TRELVEX_SERVICE_PER_DRIVER_UPLOAD_PER_SECOND=0 \
  TRELVEX_SERVICE_DRIVER_CREATION_PER_SECOND=0 TRELVEX_SERVICE_ACCESS_LOG="" \
  TRELVEX_SERVICE_THREADS=16
eval "$(scripts/run-deployment.sh --postgres "$TRELVEX_TEST_PG" --instances 2 --port "$port" \
  --per-address $((clients + 16)) --dir "$dir" --background)"
echo
echo "== kill -9 of one of two instances during $clients concurrent uploads"
status=0
python3 bench/service/deployment.py kill --url "$TRELVEX_SERVICE_URL" --ca "$TRELVEX_CA_FILE" \
  --key "$TRELVEX_API_KEY" --victim "$(cat "$dir/instance-1.pid")" --clients "$clients" \
  --seconds "$seconds" || status=1
if scripts/run-deployment.sh --postgres "$TRELVEX_TEST_PG" --dir "$dir" --restart 1 >/dev/null &&
   curl -sf "http://127.0.0.1:$(cat "$dir/instance-1.port")/health" >/dev/null; then
  echo "killed instance                started again, /health answers"
else
  echo "killed instance                did not come back"
  status=1
fi

echo
echo "== PostgreSQL crashes (immediate stop, recovery) during $clients concurrent uploads"
python3 bench/service/deployment.py kill --url "$TRELVEX_SERVICE_URL" --ca "$TRELVEX_CA_FILE" \
  --key "$TRELVEX_API_KEY" --kill-command "$TRELVEX_TEST_PG_CTL -m immediate restart" \
  --clients "$clients" --seconds "$seconds" || status=1

echo
echo "== nginx's own refusals in the service's envelope (per address: $((clients + 16)))"
python3 bench/service/deployment.py envelopes --url "$TRELVEX_SERVICE_URL" \
  --ca "$TRELVEX_CA_FILE" --key "$TRELVEX_API_KEY" --per-address $((clients + 16)) || status=1
for i in 1 2; do kill -9 "$(cat "$dir/instance-$i.pid")" 2>/dev/null || true; done
sleep 0.3
reply=$(curl -s --cacert "$TRELVEX_CA_FILE" -w ' %{http_code}' -X POST "${TRELVEX_SERVICE_URL%/}/ping" \
  -H 'Content-Type: application/json' --data '{}' || true)
echo "no instance left               $reply"
[[ "$reply" == *'"error":"serviceUnavailable"'*' 502' ]] || status=1

echo
echo "== one per-address limit across both instances (10/s, burst 20)"
scripts/run-deployment.sh --stop --dir "$dir" >/dev/null 2>&1
sleep 0.5
eval "$(TRELVEX_SERVICE_PER_IP_PER_SECOND=10 TRELVEX_SERVICE_PER_IP_BURST=20 \
  TRELVEX_SERVICE_THREADS=8 \
  scripts/run-deployment.sh --postgres "$TRELVEX_TEST_PG" --instances 2 --port "$port" \
  --dir "$dir" --background)"
python3 bench/service/deployment.py limit --url "$TRELVEX_SERVICE_URL" --ca "$TRELVEX_CA_FILE" \
  --key "$TRELVEX_API_KEY" --per-second 10 --burst 20 --seconds 3 || status=1
exit $status
