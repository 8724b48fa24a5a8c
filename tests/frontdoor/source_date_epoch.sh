#!/usr/bin/env bash
# What SOURCE_DATE_EPOCH the Makefile's recipes see: in a git checkout the last commit's date,
# outside one none at all (an empty one stops the tools that read it, troff among them), and the
# caller's own wherever it is set. Outside is a folder of its own with a copy of the Makefile.
#   source_date_epoch.sh SOURCE_DIR
set -euo pipefail
src=$1
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT
cp "$src/Makefile" "$outside/"
# A recipe added to the Makefile that says what its environment holds.
seen() {
  local dir=$1
  shift
  env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u GIT_DIR -u GIT_WORK_TREE \
    GIT_CEILING_DIRECTORIES="$(dirname "$outside")" "$@" make -s --no-print-directory -C "$dir" \
    --eval 'seen-epoch: ; @if printenv SOURCE_DATE_EPOCH >/dev/null; then echo "[$$SOURCE_DATE_EPOCH]"; else echo none; fi' \
    seen-epoch
}
git -C "$outside" rev-parse 2>/dev/null && { echo "FAIL: $outside is inside a git checkout"; exit 1; }
commit=$(git -C "$src" log -1 --format=%ct)

status=0
# case | folder | the caller's setting, if any | what the recipe must see
cases=(
  "in the checkout|$src||[$commit]"
  "outside a checkout|$outside||none"
  "outside, set by the caller|$outside|SOURCE_DATE_EPOCH=1700000000|[1700000000]"
  "in the checkout, set by the caller|$src|SOURCE_DATE_EPOCH=1700000000|[1700000000]"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name dir setting want <<<"$case"
  got=$(seen "$dir" $setting 2>&1) || { echo "FAIL ($name): make failed: $got"; status=1; continue; }
  [ "$got" = "$want" ] || { echo "FAIL ($name): the recipe saw SOURCE_DATE_EPOCH $got, not $want"; status=1; }
done
exit $status
