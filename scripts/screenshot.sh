#!/usr/bin/env bash
# Makes docs/screenshot.png from the built program: the real window in Xvfb, enlarged to show
# everything, after a click on each of the three buttons. Where the buttons are, and how large the
# arrangement is, comes from the main window's table (tests/support/MainWindowSettings.h).
#   scripts/screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
program=$1/edgemaps
layout=$("$1/tests/support/print_main_window")
out=$2
source "$(dirname "$0")/x-session.sh"
start_xvfb
start_program "$program"
trap 'kill $PROGRAM_PID $XVFB_PID 2>/dev/null || true' EXIT
window=$(find_window)
read -r _ width height <<<"$(grep '^extent ' <<<"$layout")"
# A little larger than the arrangement, so that no scroll bar is left.
xdotool windowsize "$window" $((width + 10)) $((height + 10))
sleep 0.5
while read -r _ _ x y; do
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.3
done < <(grep '^button ' <<<"$layout")
sleep 0.5
import -window "$window" "$out"
echo "screenshot: $out"
