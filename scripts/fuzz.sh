#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address sanitizer) and runs every fuzz-* program
# for FUZZ_SECONDS seconds each (default 15), seeded from fuzz/corpus/<program>/ when that
# folder exists. The seeds are copied to a scratch corpus, so runs never grow the repository.
# Exits non-zero when any program finds a crash; its input is kept under build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
jobs=$(nproc)

cmake --preset fuzz >/dev/null
# Keep going past a target that does not build, so every other fuzz program still runs; the
# failed build still fails the script.
build_failed=0
# Only the fuzz programs and what they link: the rest of the tree is built by the test preset.
mapfile -t targets < <(cmake --build --preset fuzz --target help | awk -F: '/^fuzz-/ {print $1}')
if ! cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}" -- -k 0 >build/fuzz-build.log 2>&1; then
  echo "fuzz: the fuzz preset did not build completely (see build/fuzz-build.log):"
  grep -E "^FAILED|error" build/fuzz-build.log | head -n 20 || true
  build_failed=1
fi

mapfile -t programs < <(find build/fuzz -type f -perm -u+x -name 'fuzz-*' -not -path '*/CMakeFiles/*' | sort)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "fuzz: no fuzz-* programs were built" >&2
  exit 1
fi

mkdir -p build/fuzz/artifacts
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  if [[ -d "fuzz/corpus/$name" ]]; then
    cp -r "fuzz/corpus/$name/." "$corpus/"
  fi
  log="$scratch/$name.log"
  if "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" >"$log" 2>&1; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
    echo "fuzz: $name: ${runs:-?} inputs tried in ${seconds} s, no crash"
  else
    echo "fuzz: $name: FAILED (input kept under build/fuzz/artifacts/)"
    tail -n 40 "$log"
    failed=1
  fi
done
if [[ "$build_failed" -ne 0 ]]; then
  failed=1
fi
exit "$failed"
