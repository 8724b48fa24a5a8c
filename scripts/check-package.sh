#!/usr/bin/env bash
# Installs the built Debian package into this machine with apt-get, checks that the installed
# program starts on the offscreen platform and shows its window in an X server, then removes it.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$1
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
deb=$(ls "$build"/edgemaps_*.deb)

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >/dev/null
trap '"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q edgemaps >/dev/null' EXIT

for file in /usr/bin/edgemaps /usr/share/applications/io.github.edgemaps.Edgemaps.desktop \
            /usr/share/metainfo/io.github.edgemaps.Edgemaps.metainfo.xml \
            /usr/share/icons/hicolor/32x32/apps/io.github.edgemaps.Edgemaps.png; do
  [ -f "$file" ] || { echo "check-package: $file is not installed"; exit 1; }
done

# Offscreen: it starts and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/edgemaps 2>/dev/null || status=$?
[ "$status" -eq 124 ] || { echo "check-package: edgemaps exited with $status offscreen"; exit 1; }

# In an X server: its window shows.
source "$(dirname "$0")/x-session.sh"
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null; "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q edgemaps >/dev/null' EXIT
start_program /usr/bin/edgemaps
window=$(find_window)
kill "$PROGRAM_PID" 2>/dev/null || true
[ -n "$window" ] || { echo "check-package: the installed edgemaps showed no window"; exit 1; }
echo "check-package: $(basename "$deb") installs, starts and shows its window; removed again"
