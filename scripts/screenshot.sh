#!/usr/bin/env bash
# Makes docs/screenshot.png from the built program: the real window in Xvfb, enlarged to show
# everything, after a click on each of the three buttons.
#   scripts/screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
program=$1/edgemaps
out=$2
source "$(dirname "$0")/x-session.sh"
start_xvfb
start_program "$program"
trap 'kill $PROGRAM_PID $XVFB_PID 2>/dev/null || true' EXIT
window=$(find_window)
xdotool windowsize "$window" 1030 715
sleep 0.5
# The buttons' centres, in the window: Button1, Button2, Button3.
for at in "132 692" "504 692" "848 692"; do
  xdotool mousemove --window "$window" $at click 1
  sleep 0.3
done
sleep 0.5
import -window "$window" "$out"
echo "screenshot: $out"
