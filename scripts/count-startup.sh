#!/usr/bin/env bash
# Instructions from exec to the first frame handed to the screen (the first QBackingStore::flush),
# counted by callgrind, for the program and for the bare toolkit window of the same content, each
# on the xcb platform in an Xvfb of this script's own. The program's count has a budget: font work
# or anything else that creeps back before the first frame fails. `make count` and the test
# Startup.StaysWithinItsInstructionBudget both run this. Without valgrind or Xvfb it says why and
# exits 77 (skipped); under CI=true it fails instead. BUDGET, in instructions, stands in for the
# program's own (its check's test gives one that no start meets).
#   count-startup.sh BUILD_DIR [BUDGET]
set -uo pipefail
build=$1
budget_of_the_program=${2:-40000000}
cannot_count() {
  echo "cannot count the start-up's instructions: $1"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}
command -v valgrind >/dev/null 2>&1 || cannot_count "valgrind is missing: run scripts/setup.sh"
command -v Xvfb >/dev/null 2>&1 || cannot_count "Xvfb is missing: run scripts/setup.sh"

source "$(dirname "$0")/x-session.sh"
start_xvfb || exit 1
scratch=$(mktemp -d)
program_pid=
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  rm -rf "$scratch"
}
trap stop EXIT

# Starts PROGRAM under callgrind, which dumps its counts just before each flush; once the first
# dump is written whole (its totals line ends it) the program is stopped. Prints the count, or
# nothing when the program ended before any flush (its one dump then says so, and counts less).
first_flush() {
  local name=$1 program=$2 dump
  QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --dump-before='QBackingStore::flush*' \
    --callgrind-out-file="$scratch/$name.%p" "$program" >"$scratch/$name.log" 2>&1 &
  program_pid=$!
  dump=$scratch/$name.$program_pid.1
  for _ in $(seq 600); do
    grep -q '^totals:' "$dump" 2>/dev/null && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
  grep -q '^desc: Trigger: --dump-before=QBackingStore::flush' "$dump" 2>/dev/null &&
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$dump"
}

# name, program, budget in instructions (none for the bare window).
rows=(
  edgemaps "$build/edgemaps" "$budget_of_the_program"
  "bare window" "$build/bench/bare_window" ""
)
status=0
printf '%-12s %14s   %s\n' program instructions budget
for ((k = 0; k < ${#rows[@]}; k += 3)); do
  name=${rows[k]} program=${rows[k + 1]} budget=${rows[k + 2]}
  count=$(first_flush "${name// /_}" "$program")
  if [ -z "$count" ] || [ "$count" -eq 0 ]; then
    printf 'FAIL: %s under callgrind flushed no frame before it ended or 60 s passed:\n%s\n' \
      "$program" "$(tail -n 5 "$scratch/${name// /_}.log")"
    status=1
    continue
  fi
  verdict=
  # The bare window's start alone is some 29 M instructions: a count far below that is of some
  # later stretch (a later dump), not of exec to the first frame.
  if [ "$count" -lt 10000000 ]; then
    verdict="FAIL: too few to be exec to the first frame"
    status=1
  elif [ -n "$budget" ]; then
    verdict="<= $(awk "BEGIN { print $budget / 1e6 }") M"
    if [ "$count" -gt "$budget" ]; then
      verdict="$verdict   FAIL: over the budget"
      status=1
    fi
  fi
  printf '%-12s %14s   %s\n' "$name" "$count" "$verdict"
done
exit $status
