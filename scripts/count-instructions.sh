#!/usr/bin/env bash
# Instructions counted by callgrind, beside their budgets: each pass alone on the AVX2 clone (the
# processor valgrind reports has AVX2), then on the baseline x86-64 path from the build without
# clones; then clicks on the combined pass's button, each to its view repainted: a later click, the
# first after the start, and the same two in the bare toolkit window of the same content under the
# same harness. From those, a click's own work (a click less the bare window's: the pass and the
# view's copy into the toolkit's rows, without the toolkit's repaints of the button and its blits),
# and what the first click costs beyond a later one, less what the bare window's first costs beyond
# its later one. A figure over its budget fails: `make count` and the test
# Passes.StayWithinTheirInstructionBudgets both run this. Without valgrind, or on a processor
# without AVX2, it says why and exits 77 (skipped); under CI=true it fails instead.
#   count-instructions.sh BUILD_DIR
set -uo pipefail
build=$1
cannot_count() {
  echo "cannot count the instructions: $1"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}
command -v valgrind >/dev/null 2>&1 || cannot_count "valgrind is missing: run scripts/setup.sh"
grep -qw avx2 /proc/cpuinfo || cannot_count "this processor has no AVX2, so neither has valgrind's"

# What, the path, the program and its argument, the function counted, the budget in instructions
# (- for none).
rows=(
  horizontal "AVX2 clone" "one_pass horizontal" "edge::HorizontalPass*" 490000
  vertical "AVX2 clone" "one_pass vertical" "edge::VerticalPass*" 500000
  combined "AVX2 clone" "one_pass combined" "edge::CombinedPass*" 830000
  horizontal baseline "one_pass_baseline horizontal" "edge::HorizontalPass*" 1340000
  vertical baseline "one_pass_baseline vertical" "edge::VerticalPass*" 1350000
  combined baseline "one_pass_baseline combined" "edge::CombinedPass*" 2600000
  click "AVX2 clone" "one_click" "*LaterClick*" 1300000
  first-click "AVX2 clone" "one_click" "*FirstClick*" -
  bare-click "bare window" "one_click bare" "*LaterClick*" -
  bare-first-click "bare window" "one_click bare" "*FirstClick*" -
)
# Figures made from the counts: what, the path, the sum (names of the rows above, each with its
# sign), the budget.
derived=(
  click-own-work "AVX2 clone" "+click -bare-click" 1000000
  first-click-extra "AVX2 clone" "+first-click -click -bare-first-click +bare-click" 200000
)
status=0
declare -A counted
# Prints one row, its count against its budget; a count over it fails.
report() {
  local what=$1 path=$2 count=$3 budget=$4 verdict=
  if [ "$budget" != - ]; then
    verdict="<= $(awk "BEGIN { print $budget / 1e6 }") M"
    if [ "$count" -gt "$budget" ]; then
      verdict="$verdict   FAIL: over the budget"
      status=1
    fi
  fi
  printf '%-18s %-11s %12s   %s\n' "$what" "$path" "$count" "$verdict"
}

printf '%-18s %-11s %12s   %s\n' what path instructions budget
for ((k = 0; k < ${#rows[@]}; k += 5)); do
  what=${rows[k]} path=${rows[k + 1]}
  read -r program argument <<<"${rows[k + 2]}"
  said=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect="${rows[k + 3]}" "$build/bench/$program" $argument 2>&1)
  ran=$?
  count=$(sed -n 's/.*Collected : \([0-9]*\)$/\1/p' <<<"$said")
  if [ $ran -ne 0 ] || [ -z "$count" ] || [ "$count" -eq 0 ]; then
    printf 'FAIL: %s %s: %s under callgrind counted nothing or failed:\n%s\n' "$what" "$path" \
      "$program" "$(tail -n 5 <<<"$said")"
    status=1
    continue
  fi
  counted[$what]=$count
  report "$what" "$path" "$count" "${rows[k + 4]}"
done
for ((k = 0; k < ${#derived[@]}; k += 4)); do
  what=${derived[k]} path=${derived[k + 1]} sum=0 missing=
  for term in ${derived[k + 2]}; do
    name=${term:1}
    [ -n "${counted[$name]:-}" ] || missing="$missing $name"
    sum=$((sum ${term:0:1} ${counted[$name]:-0}))
  done
  if [ -n "$missing" ]; then
    printf 'FAIL: %s: no count of%s\n' "$what" "$missing"
    status=1
    continue
  fi
  report "$what" "$path" "$sum" "${derived[k + 3]}"
done
exit $status
