#!/usr/bin/env bash
# A build tool that cannot write its output must fail, naming the file, so that the build stops
# instead of going on with an old output or none. Each tool writes once where it can (it must
# succeed, and leave an output that already holds the same bytes untouched, so that nothing is
# rebuilt), then where it cannot: the output is a folder, a full disk (/dev/full), or lies in a
# "folder" that is a plain file.
#   tools-fail-on-unwritable-output.sh [--emulator=WORD...] SOURCE_DIR PICTURE_DIR TOOL...
# Tools built for another processor run through the emulator's command, given a word at a time.
set -uo pipefail
emulator=()
while [[ ${1:-} == --emulator=* ]]; do emulator+=("${1#--emulator=}") && shift; done
src=$1
pictures=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The output each tool is asked for under DIR, and how it is run to write it.
output() {
  case $(basename "$1") in
    make_fuzz_seeds) echo "$2/seeds/picture_block/1x1" ;;
    *) echo "$2/generated/out" ;;
  esac
}
run() {  # TOOL OUT
  case $(basename "$1") in
    embed_*_definition) "${emulator[@]}" "$1" "$src/ui/Unit1.form" "$pictures" "$2" ;;
    embed_raw_pictures) "${emulator[@]}" "$1" "$2" "$pictures/fill_navy.block" ;;
    make_picture_block) "${emulator[@]}" "$1" "$2" fill 2 2 1 2 3 ;;
    make_fuzz_seeds) "${emulator[@]}" "$1" "${2%/picture_block/1x1}" ;;
    *) echo "no way to run $1" && return 2 ;;
  esac
}

failures=0
fail() {
  echo "FAIL: $(basename "$tool"), $*"
  failures=$((failures + 1))
}
for tool in "$@"; do
  dir=$scratch/$(basename "$tool")
  out=$(output "$tool" "$dir/fine")
  mkdir -p "$(dirname "$out")"
  said=$(run "$tool" "$out" 2>&1) || fail "a writable output: failed: $said"
  [ -s "$out" ] || fail "a writable output: wrote nothing to $out"
  cp "$out" "$dir/written"
  touch -d 2001-01-01 "$out"
  run "$tool" "$out" >/dev/null 2>&1 && [ "$(stat -c %Y "$out")" = "$(date -d 2001-01-01 +%s)" ] ||
    fail "an output that already holds the same bytes: it was written again"
  echo stale >>"$out"
  run "$tool" "$out" >/dev/null 2>&1 && cmp -s "$out" "$dir/written" ||
    fail "an output that holds other bytes: it was not written again"

  for obstacle in folder full file-for-folder; do
    out=$(output "$tool" "$dir/$obstacle")
    mkdir -p "$(dirname "$(dirname "$out")")"
    case $obstacle in
      folder) mkdir -p "$out" ;;
      full) mkdir -p "$(dirname "$out")" && ln -s /dev/full "$out" ;;
      file-for-folder) touch "$(dirname "$out")" ;;
    esac
    said=$(run "$tool" "$out" 2>&1)
    status=$?
    case $obstacle in
      folder) what="an output that is a folder" ;;
      full) what="an output on a full disk" ;;
      file-for-folder) what="an output in a folder that is a file" ;;
    esac
    if [ $status -ne 1 ]; then
      fail "$what: exit status $status: $said"
    elif [ $obstacle = file-for-folder ] && [[ $said != *"$(dirname "$out")"* ]]; then
      fail "$what: the message does not name it: $said"
    elif [ $obstacle != file-for-folder ] && [[ $said != *"$out: cannot write"* ]]; then
      fail "$what: the message does not name it: $said"
    fi
  done
done
echo "$# tools checked, $failures failures"
[ $failures -eq 0 ]
