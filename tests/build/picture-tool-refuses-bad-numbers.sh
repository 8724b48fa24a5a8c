#!/usr/bin/env bash
# The picture tool reads each number whole and in its range: anything else fails with one line
# naming the output, the argument and what is wrong, and writes nothing.
#   picture-tool-refuses-bad-numbers.sh [--emulator=WORD...] TOOL
# A tool built for another processor runs through the emulator's command, given a word at a time.
set -uo pipefail
emulator=()
while [[ ${1:-} == --emulator=* ]]; do emulator+=("${1#--emulator=}") && shift; done
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

run() { "${emulator[@]}" "$tool" out.block "$@" 2>&1; }

failures=0
for good in "fill 500 334 0 64 255" "gradient 40 30 6 8 77" "gradient 256 2 1 255 0" "fill 1 16384 0 0 0"; do
  # shellcheck disable=SC2086 # the words of the case
  said=$(run $good) || { echo "FAIL: refused $good: $said"; failures=$((failures + 1)); }
  [ -s out.block ] || { echo "FAIL: nothing written for $good"; failures=$((failures + 1)); }
  rm -f out.block
done

# The arguments after OUT, then the one line the tool must say.
cases=(
  'fill 5OO 334 0 64 128'    "make_picture_block: out.block: fill WIDTH: '5OO' is not a whole number"
  'fill 500 334 0 64 12.5'   "make_picture_block: out.block: fill BLUE: '12.5' is not a whole number"
  'fill 500 -3 0 64 128'     "make_picture_block: out.block: fill HEIGHT: '-3' is not a whole number"
  'fill 500 334 +1 64 128'   "make_picture_block: out.block: fill RED: '+1' is not a whole number"
  'fill 500 334 0 64 0x10'   "make_picture_block: out.block: fill BLUE: '0x10' is not a whole number"
  'fill 500 334 300 64 128'  'make_picture_block: out.block: fill RED: 300 is out of range 0 to 255'
  'fill 500 334 0 256 128'   'make_picture_block: out.block: fill GREEN: 256 is out of range 0 to 255'
  'fill 0 334 0 64 128'      'make_picture_block: out.block: fill WIDTH: 0 is out of range 1 to 16384'
  'fill 16385 2 0 64 128'    'make_picture_block: out.block: fill WIDTH: 16385 is out of range 1 to 16384'
  'fill 500 99999999999 0 0 0' 'make_picture_block: out.block: fill HEIGHT: 99999999999 is out of range 1 to 16384'
  'gradient 40 30 7 8 77'    'make_picture_block: out.block: gradient RED_STEP: 7 makes a colour of 273 at the far side, above 255'
  'gradient 40 33 6 8 77'    'make_picture_block: out.block: gradient GREEN_STEP: 8 makes a colour of 256 at the far side, above 255'
  'gradient 40 30 6 8 999'   'make_picture_block: out.block: gradient BLUE: 999 is out of range 0 to 255'
)
for ((k = 0; k < ${#cases[@]}; k += 2)); do
  # shellcheck disable=SC2086 # the words of the case
  said=$(run ${cases[k]})
  status=$?
  if [ "$status" -ne 1 ] || [ "$said" != "${cases[k + 1]}" ]; then
    printf 'FAIL: %s\n  status %s, said: %s\n  expected:      %s\n' "${cases[k]}" "$status" "$said" \
      "${cases[k + 1]}"
    failures=$((failures + 1))
  elif [ -e out.block ]; then
    echo "FAIL: wrote out.block for ${cases[k]}"
    failures=$((failures + 1))
  fi
done
echo "$((${#cases[@]} / 2)) refusals and 4 good pictures tried, $failures failures"
[ "$failures" -eq 0 ]
