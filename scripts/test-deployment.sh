#!/usr/bin/env bash
# The two-instance deployment under failure, on one machine (slow: about a minute; not part of
# scripts/test.sh): a throwaway PostgreSQL, two trelvex-service instances behind nginx
# (scripts/run-deployment.sh), then
#   1. 200 clients upload rides over HTTPS; one instance gets kill -9 a third of the way in.
#      Every upload that was acknowledged must be readable afterwards, and the other instance
#      must keep answering.
#   2. Both instances restarted with a per-address limit; one address pings through nginx as
#      fast as it can: what is allowed must be one shared bucket's worth, not one per instance.
#   scripts/test-deployment.sh [--clients 200] [--seconds 9]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${TRELVEX_TEST_PG:-}" ]]; then
  exec scripts/with-postgres.sh "$0" "$@"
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
eval "$(TRELVEX_SERVICE_PER_IP_PER_SECOND=0 TRELVEX_SERVICE_PER_DRIVER_UPLOAD_PER_SECOND=0 \
  TRELVEX_SERVICE_ACCESS_LOG="" TRELVEX_SERVICE_THREADS=16 \
  scripts/run-deployment.sh --postgres "$TRELVEX_TEST_PG" --instances 2 --port "$port" \
  --per-address $((clients + 16)) --dir "$dir" --background)"
echo
echo "== kill -9 of one of two instances during $clients concurrent uploads"
status=0
python3 bench/service/deployment.py kill --url "$TRELVEX_SERVICE_URL" --ca "$TRELVEX_CA_FILE" \
  --key "$TRELVEX_API_KEY" --victim "$(cat "$dir/instance-1.pid")" --clients "$clients" \
  --seconds "$seconds" || status=1

echo
echo "== one per-address limit across both instances (10/s, burst 20)"
scripts/run-deployment.sh --stop --dir "$dir" >/dev/null 2>&1
sleep 0.5
eval "$(TRELVEX_SERVICE_PER_IP_PER_SECOND=10 TRELVEX_SERVICE_PER_IP_BURST=20 \
  TRELVEX_SERVICE_ACCESS_LOG="" \
  scripts/run-deployment.sh --postgres "$TRELVEX_TEST_PG" --instances 2 --port "$port" \
  --dir "$dir" --background)"
python3 bench/service/deployment.py limit --url "$TRELVEX_SERVICE_URL" --ca "$TRELVEX_CA_FILE" \
  --key "$TRELVEX_API_KEY" --per-second 10 --burst 20 --seconds 3 || status=1
exit $status
