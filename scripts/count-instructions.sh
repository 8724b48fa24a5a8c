#!/usr/bin/env bash
# Instructions of each pass alone, counted by callgrind, beside their budgets: the AVX2 clone (the
# processor valgrind reports has AVX2), then the baseline x86-64 path from the build without clones.
# A pass over its budget fails: `make count` and the test Passes.StayWithinTheirInstructionBudgets
# both run this. Without valgrind, or on a processor without AVX2, it says why and exits 77
# (skipped); under CI=true it fails instead.
#   count-instructions.sh BUILD_DIR
set -uo pipefail
build=$1
cannot_count() {
  echo "cannot count the passes' instructions: $1"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}
command -v valgrind >/dev/null 2>&1 || cannot_count "valgrind is missing: run scripts/setup.sh"
grep -qw avx2 /proc/cpuinfo || cannot_count "this processor has no AVX2, so neither has valgrind's"

# pass, program, path, budget in instructions (none for the baseline's single passes).
rows=(
  horizontal one_pass "AVX2 clone" 1300000
  vertical one_pass "AVX2 clone" 1300000
  combined one_pass "AVX2 clone" 1800000
  horizontal one_pass_baseline baseline ""
  vertical one_pass_baseline baseline ""
  combined one_pass_baseline baseline 5500000
)
status=0
printf '%-10s %-10s %12s   %s\n' pass path instructions budget
for ((k = 0; k < ${#rows[@]}; k += 4)); do
  pass=${rows[k]} program=$build/bench/${rows[k + 1]} path=${rows[k + 2]} budget=${rows[k + 3]}
  said=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect="edge::${pass^}Pass*" "$program" "$pass" 2>&1)
  ran=$?
  count=$(sed -n 's/.*Collected : \([0-9]*\)$/\1/p' <<<"$said")
  if [ $ran -ne 0 ] || [ -z "$count" ] || [ "$count" -eq 0 ]; then
    printf 'FAIL: %s %s: %s under callgrind counted nothing or failed:\n%s\n' "$pass" "$path" \
      "$program" "$(tail -n 5 <<<"$said")"
    status=1
    continue
  fi
  verdict=
  if [ -n "$budget" ]; then
    verdict="<= $(awk "BEGIN { print $budget / 1e6 }") M"
    if [ "$count" -gt "$budget" ]; then
      verdict="$verdict   FAIL: over the budget"
      status=1
    fi
  fi
  printf '%-10s %-10s %12s   %s\n' "$pass" "$path" "$count" "$verdict"
done
exit $status
