#!/usr/bin/env bash
# Each pass's sweep, as built for the processor's baseline (not its AVX2 clone), must be vectorised:
# at least `minimum` instructions on the baseline's vector registers in the code of each pass, its
# sweep inlined or not. A sweep the compiler leaves scalar has none.
#   vectorised-sweeps.sh PROCESSOR OBJDUMP PROGRAM
set -euo pipefail
processor=$1
objdump=$2
program=$3
minimum=32
case $processor in
  x86_64) registers='%xmm[0-9]+' ;;                          # SSE2
  aarch64) registers='[[:space:],{]v[0-9]+\.(16b|8h|4s|2d|8b|4h|2s)' ;; # NEON
  *) echo "no vector registers known for $processor"; exit 1 ;;
esac
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
"$objdump" -d --no-show-raw-insn "$program" > "$listing"
status=0
for pass in Horizontal Vertical Combined; do
  read -r found vector < <(REGISTERS=$registers awk -v pass="$pass" '
    /^[0-9a-f]+ <.*>:$/ { name = $2; ours = name ~ ("^<_ZN4edge.*" pass "(Sweep|Pass)") &&
                                           name !~ /\.(avx2|resolver)/; if (ours) found = 1 }
    ours && /^ +[0-9a-f]+:\t/ && $0 ~ ENVIRON["REGISTERS"] { vector++ }
    END { print found + 0, vector + 0 }' "$listing")
  if [ "$found" -eq 0 ]; then
    echo "FAIL: $program holds no code of the ${pass,,} pass"
    status=1
  elif [ "$vector" -lt "$minimum" ]; then
    echo "FAIL: the ${pass,,} pass is not vectorised: $vector instructions on vector registers, expected at least $minimum"
    status=1
  else
    echo "the ${pass,,} pass: $vector instructions on vector registers"
  fi
done
exit $status
