#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan with float-cast-overflow,
# in build/fuzz) and runs every target for SECONDS (default 60), all at once under nice.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 1800 board map
# Each target grows its working corpus build/fuzz/corpus/<name> from the committed seeds in
# fuzz/corpus/<name> (with the words of fuzz/dict/<name>.dict, if any); crash inputs land in build/fuzz/crashes/<name>/, the output of each run
# in build/fuzz/logs/<name>.log. The exit status is 1 when any target found a fault.
# A found input is replayed with: build/fuzz/fuzz/fuzz_<name> FILE
# FUZZ_KEEP_GOING=1 runs each target in libFuzzer's fork mode, which records a fault and
# goes on (for long unattended runs); otherwise a target stops at its first fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${JOBS:-4}
# The "fuzz" preset of CMakePresets.json (RelWithDebInfo, clang, TIDDOK_FUZZ; its build is
# the fuzzers target).
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do n=$(basename "$src" .cpp); targets+=("${n#fuzz_}"); done
fi

mkdir -p build/fuzz/logs
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
extra=()
[ "${FUZZ_KEEP_GOING:-0}" = 1 ] && extra=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
pids=()
for t in "${targets[@]}"; do
  exe=build/fuzz/fuzz/fuzz_$t
  [ -x "$exe" ] || { echo "fuzz.sh: no target '$t'" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  # Inputs larger than any real one are of no use (a map is 609 bytes; the board adds moves).
  nice -n 19 "$exe" "build/fuzz/corpus/$t" "${seeds[@]}" -max_total_time="$seconds" \
    -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/crashes/$t/" "${dict[@]}" "${extra[@]}" >"build/fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
  echo "fuzz.sh: $t running (pid $!, log build/fuzz/logs/$t.log)"
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz.sh: ${targets[$i]} found a fault: see build/fuzz/logs/${targets[$i]}.log and build/fuzz/crashes/${targets[$i]}/" >&2
    status=1
  else
    log=build/fuzz/logs/${targets[$i]}.log
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    found=$(find "build/fuzz/crashes/${targets[$i]}" -type f | wc -l)
    echo "fuzz.sh: ${targets[$i]}: ${runs:-?} inputs, $found fault inputs recorded"
    [ "$found" -eq 0 ] || status=1
  fi
done
exit $status
