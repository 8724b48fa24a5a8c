#!/usr/bin/env bash
# `make bench` can measure the passes: each pass benchmark program runs briefly and reports all
# three passes with a rate. With --cannot=REASON (an emulator that cannot run the benchmark
# library) it says so and is skipped (exit 77).
#   pass-benchmarks-run.sh [--cannot=REASON] [--emulator=WORD...] PROGRAM...
set -uo pipefail
if [[ ${1:-} == --cannot=* ]]; then
  echo "skipped: ${1#--cannot=}"
  exit 77
fi
emulator=()
while [[ ${1:-} == --emulator=* ]]; do emulator+=("${1#--emulator=}") && shift; done
status=0
for program in "$@"; do
  if ! report=$("${emulator[@]}" "$program" --benchmark_min_time=0.001 2>&1); then
    printf 'FAIL: %s did not run through:\n%s\n' "$program" "$report"
    status=1
    continue
  fi
  for pass in HorizontalPass VerticalPass CombinedPass; do
    grep -qE "^$pass/.* positions/s=" <<<"$report" || {
      printf 'FAIL: %s reports no rate for %s:\n%s\n' "$program" "$pass" "$report"
      status=1
    }
  done
done
[ $status -eq 0 ] && echo "$# pass benchmark programs ran, each reporting the three passes"
exit $status
