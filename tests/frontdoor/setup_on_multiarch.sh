#!/usr/bin/env bash
# scripts/setup.sh on a machine with a second architecture: a package installed for both counts as
# installed, one installed for the other architecture alone counts as missing, and when nothing is
# missing no apt command runs at all. With --program it asks only for the program's own list. The
# machine is the fake of fake_debian.sh.
#   setup_on_multiarch.sh SOURCE_DIR
set -euo pipefail
src=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

source "$(dirname "$0")/fake_debian.sh"
fake_debian "$fake"

status=0
# case | setup.sh's option | installed for both | for i386 alone | Architecture: all |
#   what apt-get install must name
cases=(
  "both copies of multiarch packages||libgl-dev qt6-base-dev||fonts-dejavu-core lintian|"
  "both copies, and all packages||libgl-dev||fonts-dejavu-core googletest|"
  "only the foreign copy||qt6-base-dev|libgl-dev|fonts-dejavu-core|libgl-dev"
  "a program's and a test's package for i386 alone|||qt6-base-dev libx11-dev||qt6-base-dev libx11-dev"
  "the same, for the program's list alone|--program||qt6-base-dev libx11-dev||qt6-base-dev"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name option also only all want <<<"$case"
  log=$fake/apt.log
  : >"$log"
  out=$(PATH="$fake:$PATH" ALSO_I386=$also ONLY_I386=$only ARCH_ALL=$all \
          bash "$src/scripts/setup.sh" $option 2>&1) || { echo "FAIL ($name): setup.sh failed: $out"; status=1; continue; }
  if [ -z "$want" ]; then
    [ ! -s "$log" ] || { echo "FAIL ($name): nothing is missing, yet setup ran:"; cat "$log"; status=1; }
  else
    grep -q "^apt-get update" "$log" || { echo "FAIL ($name): no apt-get update"; status=1; }
    installs=$(sed -n 's/^apt-get install .* --no-install-recommends \(.*\) (DEBIAN_FRONTEND=.*)$/\1/p' "$log")
    [ "$installs" = "$want" ] || { echo "FAIL ($name): apt-get installed '$installs', not '$want'"; status=1; }
    grep -Eq '^sudo (env ([A-Z_]+=[^ ]* )+)?apt-get install ' "$log" || { echo "FAIL ($name): apt-get ran without sudo"; status=1; }
  fi
done
exit $status
