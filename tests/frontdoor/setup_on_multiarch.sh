#!/usr/bin/env bash
# scripts/setup.sh on a machine with a second architecture: a package installed for both counts as
# installed, one installed for the other architecture alone counts as missing, and when nothing is
# missing no apt command runs at all. With --program it asks only for the program's own list. The package database is a fake dpkg-query on the PATH that
# answers as dpkg 1.21 does; apt-get and sudo are fakes that log their calls.
#   setup_on_multiarch.sh SOURCE_DIR
set -euo pipefail
src=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# The fake machine: amd64 with i386 added. Every package the script asks about is installed for
# amd64, except those named in ONLY_I386 (installed for i386 alone); those in ARCH_ALL are
# Architecture: all; those in ALSO_I386 are installed for both architectures.
cat >"$fake/dpkg" <<'EOF'
#!/usr/bin/env bash
[ "$*" = --print-architecture ] && { echo amd64; exit 0; }
echo "fake dpkg: unexpected call: dpkg $*" >&2; exit 2
EOF
cat >"$fake/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[ "$1" = -W ] && [ "$2" = '-f=${db:Status-Status}' ] && [ $# -eq 3 ] ||
  { echo "fake dpkg-query: unexpected call: dpkg-query $*" >&2; exit 2; }
name=${3%%:*}
arch=${3#"$name"}; arch=${arch#:}
among() { [[ " $2 " == *" $1 "* ]]; }
if among "$name" "$ARCH_ALL"; then copies=(all)
elif among "$name" "$ONLY_I386"; then copies=(i386)
elif among "$name" "$ALSO_I386"; then copies=(amd64 i386)
else copies=(amd64); fi
out=
for copy in "${copies[@]}"; do
  [ -z "$arch" ] || [ "$arch" = "$copy" ] && out+=installed
done
[ -n "$out" ] || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
printf %s "$out"
EOF
for tool in apt-get apt sudo; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$APT_LOG"\n' "$tool" >"$fake/$tool"
done
echo 'exec "$@"' >>"$fake/sudo"
# Not root, so that the script goes through sudo.
printf '#!/usr/bin/env bash\n[ "$*" = -u ] && echo 1000 && exit 0\nexec /usr/bin/id "$@"\n' >"$fake/id"
chmod +x "$fake"/*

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
  out=$(PATH="$fake:$PATH" APT_LOG=$log ALSO_I386=$also ONLY_I386=$only ARCH_ALL=$all \
          bash "$src/scripts/setup.sh" $option 2>&1) || { echo "FAIL ($name): setup.sh failed: $out"; status=1; continue; }
  if [ -z "$want" ]; then
    [ ! -s "$log" ] || { echo "FAIL ($name): nothing is missing, yet setup ran:"; cat "$log"; status=1; }
  else
    grep -q "^apt-get update" "$log" || { echo "FAIL ($name): no apt-get update"; status=1; }
    installs=$(sed -n 's/^apt-get install .* --no-install-recommends //p' "$log")
    [ "$installs" = "$want" ] || { echo "FAIL ($name): apt-get installed '$installs', not '$want'"; status=1; }
    grep -q "^sudo apt-get install" "$log" || { echo "FAIL ($name): apt-get ran without sudo"; status=1; }
  fi
done
exit $status
