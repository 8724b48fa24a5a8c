#!/usr/bin/env bash
# scripts/setup.sh installs what is missing without a question and without harm to the machine:
# apt-get, run through sudo, sees the non-interactive frontend, answers yes, keeps every
# configuration file changed on the machine (confold, confdef for the ones never changed), fails
# instead of removing a package, and brings no recommended packages; then the system's stale font
# caches are written again, never stamped with SOURCE_DATE_EPOCH. The machine is the fake of
# fake_debian.sh, on which one package of the program's list is missing.
#   setup_installs_unattended.sh SOURCE_DIR
set -euo pipefail
src=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
source "$(dirname "$0")/fake_debian.sh"
fake_debian "$fake"

out=$(PATH="$fake:$PATH" SOURCE_DATE_EPOCH=1700000000 ONLY_I386=qt6-base-dev ALSO_I386= ARCH_ALL= \
        bash "$src/scripts/setup.sh" --program 2>&1) || { echo "FAIL: setup.sh failed: $out"; exit 1; }
install=$(grep '^apt-get install ' "$fake/apt.log") || { echo "FAIL: no apt-get install:"; cat "$fake/apt.log"; exit 1; }
grep -Eq '^sudo (env ([A-Z_]+=[^ ]* )+)?apt-get install ' "$fake/apt.log" || { echo "FAIL: apt-get install ran without sudo"; exit 1; }

status=0
# What the install line must hold, each as one word or an -o pair.
for wanted in "-y" "--no-remove" "--no-install-recommends" "-o Dpkg::Options::=--force-confold" \
              "-o Dpkg::Options::=--force-confdef" "(DEBIAN_FRONTEND=noninteractive)" "qt6-base-dev"; do
  [[ " $install " == *" $wanted "* ]] || { echo "FAIL: apt-get install without $wanted: $install"; status=1; }
done
# Then the system's font caches are made valid again, by root, with no packaging date to stamp.
[ "$(tail -n 1 "$fake/apt.log")" = "fc-cache -s (SOURCE_DATE_EPOCH=unset)" ] ||
  { echo "FAIL: the install was not followed by fc-cache -s as root without SOURCE_DATE_EPOCH:"; cat "$fake/apt.log"; status=1; }
# Any of these would replace a configuration file the machine's owner changed.
for unwanted in --force-confnew --force-confmiss --force-confask; do
  [[ $install != *"$unwanted"* ]] || { echo "FAIL: apt-get install with $unwanted: $install"; status=1; }
done
exit $status
