#!/usr/bin/env bash
# make test-fresh stops at once, with status 2 and a line that names what is missing, before it
# makes any root: a user who is not root and has no sudo, a machine without debootstrap, and one
# that cannot reach the Debian archive (a network namespace of its own, with no way out). Each
# case runs scripts/test-fresh.sh with a PATH of its own, in a scratch folder of links, where it
# needs one. The cases need root to become another user and to cut the network: without it the
# test is skipped (exit 77), and fails under CI=true.
#   test_fresh_says_what_is_missing.sh SOURCE_DIR
set -euo pipefail
script=$1/scripts/test-fresh.sh
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: becoming nobody and cutting the network need root"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
export EDGEMAPS_FRESH_CACHE=$work/cache
# Tools the script uses before it stops, and no sudo and no debootstrap among them.
mkdir "$work/bin"
for tool in id git dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# nobody may not reach the checkout (under /root, say): it runs a copy, which stops before it
# looks for the checkout.
cp "$script" "$work/test-fresh.sh"

status=0
# case | how it runs | the script it runs | what it must say
cases=(
  "not root and no sudo|setpriv --reuid=nobody --regid=nogroup --clear-groups env PATH=$work/bin|$work/test-fresh.sh|needs root, to make a root with debootstrap and chroot into it, and this user is not root and has no sudo"
  "no debootstrap|env PATH=$work/bin|$script|no debootstrap on this machine: make setup installs it"
  "no network to the archive|unshare --net|$script|cannot reach the Debian archive: wget "
)
for case in "${cases[@]}"; do
  IFS='|' read -r name how run want <<<"$case"
  got=0
  said=$($how /bin/bash "$run" 2>&1) || got=$?
  [ "$got" = 2 ] || { echo "FAIL ($name): status $got, not 2; it said: $said"; status=1; }
  [[ $said == *"test-fresh: $want"* ]] || { echo "FAIL ($name): it did not say \"$want\"; it said: $said"; status=1; }
done
[ ! -e "$EDGEMAPS_FRESH_CACHE" ] || { echo "FAIL: a case made $EDGEMAPS_FRESH_CACHE before it stopped"; status=1; }
exit $status
