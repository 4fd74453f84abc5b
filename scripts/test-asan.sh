#!/usr/bin/env bash
# Every test and journey under the address and undefined-behaviour sanitizers: builds the asan
# preset (GCC, RelWithDebInfo, warnings as errors) and runs its CTest. A memory error, a leak or
# undefined behaviour stops the test that met it with the report. Slower than scripts/test.sh
# (a full build of its own), so it is a separate command; README.md has its running time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
(( jobs > 6 )) && jobs=6
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The online storage tests also run on a throwaway PostgreSQL cluster when one can be started.
if [[ -x scripts/with-postgres.sh ]]; then
  scripts/with-postgres.sh ctest --preset asan -j 4
else
  ctest --preset asan -j 4
fi
