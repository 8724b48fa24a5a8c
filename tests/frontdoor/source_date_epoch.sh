#!/usr/bin/env bash
# Where the Makefile's recipes see SOURCE_DATE_EPOCH: the packaging step gets the last commit's date
# in a git checkout, none outside one (an empty one stops the tools that read it), and the caller's
# own wherever it is set; every other recipe sees none at all, whatever the caller set, because
# fontconfig stamps the caches it writes with it and such a cache is stale for every later reader.
# Outside is a folder of its own with a copy of the Makefile.
#   source_date_epoch.sh SOURCE_DIR
set -euo pipefail
src=$1
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT
cp "$src/Makefile" "$outside/"
front() {
  local dir=$1
  shift
  env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u GIT_DIR -u GIT_WORK_TREE \
    GIT_CEILING_DIRECTORIES="$(dirname "$outside")" "$@"
}
# What a recipe added to the Makefile finds in its environment.
recipe_sees() {
  local dir=$1
  shift
  front "$dir" "$@" make -s --no-print-directory -C "$dir" \
    --eval 'seen-epoch: ; @if printenv SOURCE_DATE_EPOCH >/dev/null; then echo "[$$SOURCE_DATE_EPOCH]"; else echo none; fi' \
    seen-epoch
}
# The date on the line that makes the package, as `make -n package` would run it.
package_sees() {
  local dir=$1 line
  shift
  line=$(front "$dir" "$@" make -n --no-print-directory -C "$dir" package | grep 'cpack ') \
    || { echo "no cpack line"; return 0; }
  if [[ $line =~ SOURCE_DATE_EPOCH=([0-9]+) ]]; then echo "[${BASH_REMATCH[1]}]"; else echo none; fi
}
git -C "$outside" rev-parse 2>/dev/null && { echo "FAIL: $outside is inside a git checkout"; exit 1; }
commit=$(git -C "$src" log -1 --format=%ct)

status=0
# case | folder | the caller's setting, if any | what the package step must see
cases=(
  "in the checkout|$src||[$commit]"
  "outside a checkout|$outside||none"
  "outside, set by the caller|$outside|SOURCE_DATE_EPOCH=1700000000|[1700000000]"
  "in the checkout, set by the caller|$src|SOURCE_DATE_EPOCH=1700000000|[1700000000]"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name dir setting want <<<"$case"
  got=$(package_sees "$dir" $setting 2>&1) || { echo "FAIL ($name): make -n failed: $got"; status=1; continue; }
  [ "$got" = "$want" ] || { echo "FAIL ($name): the package step saw SOURCE_DATE_EPOCH $got, not $want"; status=1; }
  got=$(recipe_sees "$dir" $setting 2>&1) || { echo "FAIL ($name): make failed: $got"; status=1; continue; }
  [ "$got" = none ] || { echo "FAIL ($name): a recipe other than packaging saw SOURCE_DATE_EPOCH $got"; status=1; }
done
exit $status
