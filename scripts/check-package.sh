#!/usr/bin/env bash
# Checks the built Debian package with lintian, installs it into this machine with apt-get, checks
# that the installed program starts on the offscreen platform and shows its window in an X server,
# then purges it. It refuses to run when edgemaps is already installed, so that the machine is left
# as it was found.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$1
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
deb=$(ls "$build"/edgemaps_*.deb)

if [ "$(dpkg-query -W -f='${db:Status-Status}' edgemaps 2>/dev/null)" = installed ]; then
  echo "check-package: edgemaps $(dpkg-query -W -f='${Version}' edgemaps) is installed on this machine," \
       "and this check would replace and then remove it. Remove it first" \
       "(sudo apt-get remove edgemaps), then run make check-package again."
  exit 1
fi

# Errors and warnings fail; as root lintian also says on standard error that it runs as root.
lintian --fail-on error,warning "$deb" || { echo "check-package: lintian finds fault with $deb"; exit 1; }

remove='"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q edgemaps >/dev/null'
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "./$deb" >/dev/null
trap "$remove" EXIT

for file in /usr/bin/edgemaps /usr/share/applications/io.github.edgemaps.Edgemaps.desktop \
            /usr/share/metainfo/io.github.edgemaps.Edgemaps.metainfo.xml \
            /usr/share/icons/hicolor/32x32/apps/io.github.edgemaps.Edgemaps.png \
            /usr/share/icons/hicolor/scalable/apps/io.github.edgemaps.Edgemaps.svg \
            /usr/share/man/man1/edgemaps.1.gz /usr/share/doc/edgemaps/copyright; do
  [ -f "$file" ] || { echo "check-package: $file is not installed"; exit 1; }
done

# While it is installed, a second run refuses and touches nothing.
refusal=$(bash "$0" "$build" 2>&1) && { echo "check-package: a second run did not refuse"; exit 1; }
[[ $refusal == *"is installed on this machine"* ]] || { echo "check-package: a second run said: $refusal"; exit 1; }
[ "$(man -w edgemaps)" = /usr/share/man/man1/edgemaps.1.gz ] || { echo "check-package: man edgemaps finds no page"; exit 1; }

# Offscreen: it starts and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/edgemaps 2>/dev/null || status=$?
[ "$status" -eq 124 ] || { echo "check-package: edgemaps exited with $status offscreen"; exit 1; }

# In an X server: its window shows.
source "$(dirname "$0")/x-session.sh"
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null; '"$remove" EXIT
start_program /usr/bin/edgemaps
window=$(find_window)
kill "$PROGRAM_PID" 2>/dev/null || true
[ -n "$window" ] || { echo "check-package: the installed edgemaps showed no window"; exit 1; }
echo "check-package: $(basename "$deb") passes lintian, installs, starts and shows its window; removed again"
