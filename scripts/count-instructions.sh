#!/usr/bin/env bash
# Instructions of each pass alone, counted by callgrind, beside their goals: the AVX2 clone (the
# processor valgrind reports has AVX2), then the baseline x86-64 path from the build without clones.
#   count-instructions.sh BUILD_DIR
set -euo pipefail
build=$1
count() {  # PROGRAM PASS
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="edge::${2^}Pass*" \
    "$build/bench/$1" "$2" 2>&1 | sed -n 's/.*Collected : \([0-9]*\)/\1/p'
}
printf '%-10s %-14s %14s   %s\n' pass path instructions goal
for pass in horizontal vertical combined; do
  goal=1.3
  [ $pass = combined ] && goal=1.8
  printf '%-10s %-14s %14s   <= %s M\n' $pass "AVX2 clone" "$(count one_pass $pass)" $goal
done
for pass in horizontal vertical combined; do
  goal=
  [ $pass = combined ] && goal="<= 5.5 M"
  printf '%-10s %-14s %14s   %s\n' $pass baseline "$(count one_pass_baseline $pass)" "$goal"
done
