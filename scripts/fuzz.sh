#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs every fuzz target for N seconds
# (default 30), FUZZ_JOBS at a time (default 4). Each target starts from its seeds and keeps what
# it finds in build/fuzz/corpus/<target>; a crash, a sanitizer report, a leak or a hang fails the
# run, with the input in build/fuzz/crashes/<target>/ and the log in build/fuzz/logs/<target>.log.
#
#   scripts/fuzz.sh          # 30 s per target
#   scripts/fuzz.sh 600      # ten minutes per target
#   FUZZ_TARGETS="png http" scripts/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
jobs=${FUZZ_JOBS:-4}
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for exe in "$build"/fuzz/fuzz_*; do
    targets+=("${exe##*/fuzz_}")
  done
fi
mkdir -p "$build/logs"

run_one() {
  local target=$1 seconds=$2 build=$3
  local corpus="$build/corpus/$target" crashes="$build/crashes/$target" log="$build/logs/$target.log"
  mkdir -p "$corpus" "$crashes"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$build/fuzz/seeds/$target" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target passed: ${runs:-?} runs, corpus $(find "$corpus" -type f | wc -l) inputs"
  else
    echo "fuzz: $target FAILED (log: $log, inputs: $crashes/)"
    grep -E "ERROR|SUMMARY|runtime error|==[0-9]+==" "$log" | head -20 || true
    return 1
  fi
}
export -f run_one

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" || status=1
passed=0
failed=0
for target in "${targets[@]}"; do
  if grep -q "^stat::number_of_executed_units" "$build/logs/$target.log" 2>/dev/null &&
    ! grep -q -E "^==[0-9]+==ERROR|runtime error|deadly signal|Timeout|out-of-memory" "$build/logs/$target.log"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
