#!/usr/bin/env bash
# Runs a command next to a throwaway PostgreSQL cluster:
#   scripts/with-postgres.sh <command...>
# The cluster lives in a temporary folder, listens only on a Unix socket there and is gone
# afterwards. The command sees its connection string in TRELVEX_TEST_PG, and in
# TRELVEX_TEST_PG_CTL a pg_ctl command line for the cluster (TRELVEX_TEST_PG_CTL -m immediate
# restart: a crash and a recovery). TRELVEX_PG_DURABLE=1 runs it with fsync and synchronous
# commits on, as a real server (slower; for crash tests). When no cluster can be
# started, a loud warning is printed and the command runs anyway (PostgreSQL tests then skip).
# The exit status is the command's.
set -uo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 <command...>" >&2
  exit 2
fi

warn() {
  {
    echo "################################################################################"
    echo "# with-postgres: $*"
    echo "# PostgreSQL storage tests will be SKIPPED; SQLite tests still run."
    echo "################################################################################"
  } >&2
}

# TRELVEX_PG_BIN picks another server build (or a missing one, to see the fallback).
bin=${TRELVEX_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
dir=""
as_owner=()

cleanup() {
  if [[ -n "$dir" && -d "$dir" ]]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  fi
}
trap cleanup EXIT

start_cluster() {
  if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
    warn "no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps.sh installs it)"
    return 1
  fi
  dir=$(mktemp -d /tmp/trelvex-pg.XXXXXX) || return 1
  # PostgreSQL refuses to run as root: hand the cluster to an unprivileged user.
  if [[ $(id -u) -eq 0 ]]; then
    chown nobody "$dir"
    as_owner=(runuser -u nobody --)
  fi
  if ! "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U trelvex --auth=trust -E UTF8 \
       --no-sync >"$dir/initdb.log" 2>&1; then
    warn "initdb failed: $(tail -3 "$dir/initdb.log" 2>/dev/null)"
    return 1
  fi
  local sync="-c fsync=off -c synchronous_commit=off"
  if [[ "${TRELVEX_PG_DURABLE:-}" == 1 ]]; then
    sync="-c fsync=on -c synchronous_commit=on"
  fi
  if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 20 \
       -o "-k $dir -c listen_addresses= $sync -c max_connections=200" \
       start >/dev/null 2>&1; then
    warn "the server did not start: $(tail -3 "$dir/server.log" 2>/dev/null)"
    return 1
  fi
  export TRELVEX_TEST_PG="host=$dir dbname=postgres user=trelvex"
  export TRELVEX_TEST_PG_CTL="${as_owner[*]} $bin/pg_ctl -D $dir/data -l $dir/server.log -w -t 30"
  echo "with-postgres: throwaway cluster at $dir (TRELVEX_TEST_PG=\"$TRELVEX_TEST_PG\")" >&2
  return 0
}

start_cluster || unset TRELVEX_TEST_PG
"$@"
status=$?
exit $status
