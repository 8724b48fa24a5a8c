#!/usr/bin/env bash
# The program must run on any x86-64 and still be fast where the processor has AVX2:
#   no-newer-instructions.sh cloned PROGRAM...    each holds an AVX2 clone of every sweep of the
#                                                 passes, of the view's copy and of the BMP decode,
#                                                 and nothing newer than the baseline outside its
#                                                 AVX2 clones
#   no-newer-instructions.sh baseline PROGRAM...  each holds the passes and nothing newer than the
#                                                 baseline at all: what measures the baseline path
# Every instruction newer than the x86-64 baseline is VEX-encoded, its mnemonic starting with v.
set -u
if [ $# -lt 2 ] || [[ $1 != cloned && $1 != baseline ]]; then
  echo "usage: no-newer-instructions.sh cloned|baseline PROGRAM..."
  exit 2
fi
mode=$1
shift
# edge/GradientPasses.cpp, platform/graphics/OpaqueRows.cpp, platform/graphics/BmpCodec.cpp
cloned=('edge::.*::HorizontalSweep' 'edge::.*::VerticalSweep' 'edge::.*::CombinedSweep'
  '::CopyOpaque' 'graphics::.*::DecodePixels')
passes=(HorizontalPass VerticalPass CombinedPass)
status=0
fail() {
  echo "FAIL: $program: $*"
  failed=1
  status=1
}
code=$(mktemp)
trap 'rm -f "$code"' EXIT
for program in "$@"; do
  failed=0
  if ! objdump -d -C --no-show-raw-insn "$program" >"$code" 2>&1; then
    fail "objdump cannot read it: $(head -n 1 "$code")"
    continue
  fi
  # Each line: the function, then how many newer instructions it holds (0 for none).
  functions=$(awk '/^[0-9a-f]+ <.*>:$/ { name = substr($0, index($0, "<")); count[name] += 0 }
                   /^ +[0-9a-f]+:\t+v[a-z]/ { count[name]++ }
                   END { for (n in count) print count[n] "\t" n }' "$code")
  clone='\[clone \.avx2(\.[0-9]+)?\]>:$'
  newer=$(grep -vE "$clone" <<<"$functions" | grep -vE '^0'$'\t')
  [ -z "$newer" ] || fail "instructions newer than the x86-64 baseline outside an AVX2 clone:"$'\n'"$newer"
  case $mode in
    cloned)
      for function in "${cloned[@]}"; do
        grep -qE "$function\(.*$clone" <<<"$functions" || fail "no AVX2 clone of ${function##*::}"
      done
      ;;
    baseline)
      for pass in "${passes[@]}"; do
        grep -qE $'\t'"<edge::$pass\(" <<<"$functions" || fail "does not hold edge::$pass"
      done
      clones=$(grep -cE "$clone" <<<"$functions")
      [ "$clones" -eq 0 ] || fail "holds $clones AVX2 clones; it must measure the baseline path alone"
      ;;
  esac
  [ $failed -eq 1 ] || echo "$program: $(grep -cE "$clone" <<<"$functions") AVX2 clones, nothing newer than the baseline elsewhere"
done
exit $status
