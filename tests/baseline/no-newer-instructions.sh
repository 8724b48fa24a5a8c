#!/usr/bin/env bash
# The program must run on any x86-64: no code of ours but the AVX2 clones may hold an instruction
# newer than the baseline's. Every such instruction is VEX-encoded, its mnemonic starting with v.
#   no-newer-instructions.sh PROGRAM...
set -u
status=0
for program in "$@"; do
  found=$(objdump -d --no-show-raw-insn "$program" |
    awk '/^[0-9a-f]+ <.*>:$/ { name = $2 }
         /^ +[0-9a-f]+:\t+v[a-z]/ && name !~ /\.avx2(\.[0-9]+)?>:$/ { count[name]++ }
         END { for (n in count) print n, count[n], "instructions" }')
  if [ -n "$found" ]; then
    echo "$program: instructions newer than the x86-64 baseline outside an AVX2 clone:"
    echo "$found"
    status=1
  fi
  clones=$(objdump -d --no-show-raw-insn "$program" | grep -cE '\.avx2(\.[0-9]+)?>:$')
  echo "$program: $clones AVX2 clones, nothing newer than the baseline elsewhere"
done
exit $status
