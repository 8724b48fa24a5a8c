#!/usr/bin/env bash
# count-startup.sh holds the program, and only the program, to its budget: given one that no
# start meets (1000 instructions), it fails, with the FAIL on the program's row and none on the
# bare window's. Skipped (77) where the count itself cannot run, as count-startup.sh says.
#   startup-budget-fails.sh COUNT_STARTUP_SCRIPT BUILD_DIR
set -uo pipefail
said=$(bash "$1" "$2" 1000)
status=$?
[ $status -eq 77 ] && { echo "$said"; exit 77; }
fail=0
[ $status -eq 1 ] || { echo "FAIL: with a budget of 1000 it ended with status $status"; fail=1; }
grep -Eq '^edgemaps +[0-9]+ +<= 0\.001 M +FAIL: over the budget$' <<<"$said" \
  || { echo "FAIL: the program's row is not failed over the budget"; fail=1; }
grep -E '^bare window ' <<<"$said" | grep -q FAIL \
  && { echo "FAIL: the bare window's row, which has no budget, failed"; fail=1; }
[ $fail -eq 0 ] || echo "$said"
exit $fail
