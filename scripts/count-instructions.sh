#!/usr/bin/env bash
# Instructions counted by callgrind, beside their budgets: each pass alone on the AVX2 clone (the
# processor valgrind reports has AVX2), then on the baseline x86-64 path from the build without
# clones; and one click on the combined pass's button to its view repainted (the pass and the
# view's copy into the toolkit's rows among it). A figure over its budget fails: `make count` and
# the test Passes.StayWithinTheirInstructionBudgets both run this. Without valgrind, or on a
# processor without AVX2, it says why and exits 77 (skipped); under CI=true it fails instead.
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

# What, the path, the program and its argument, the function counted, the budget in instructions.
rows=(
  horizontal "AVX2 clone" "one_pass horizontal" "edge::HorizontalPass*" 550000
  vertical "AVX2 clone" "one_pass vertical" "edge::VerticalPass*" 570000
  combined "AVX2 clone" "one_pass combined" "edge::CombinedPass*" 910000
  horizontal baseline "one_pass_baseline horizontal" "edge::HorizontalPass*" 1420000
  vertical baseline "one_pass_baseline vertical" "edge::VerticalPass*" 1430000
  combined baseline "one_pass_baseline combined" "edge::CombinedPass*" 2700000
  click "AVX2 clone" "one_click" "*CountedClick*" 1460000
)
status=0
printf '%-10s %-10s %12s   %s\n' what path instructions budget
for ((k = 0; k < ${#rows[@]}; k += 5)); do
  what=${rows[k]} path=${rows[k + 1]} budget=${rows[k + 4]}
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
  verdict="<= $(awk "BEGIN { print $budget / 1e6 }") M"
  if [ "$count" -gt "$budget" ]; then
    verdict="$verdict   FAIL: over the budget"
    status=1
  fi
  printf '%-10s %-10s %12s   %s\n' "$what" "$path" "$count" "$verdict"
done
exit $status
