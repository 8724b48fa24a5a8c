#!/usr/bin/env bash
# Makes docs/screenshot.png from the built program: the real window in Xvfb, enlarged to show
# everything, after a click on each of the three buttons.
#   scripts/screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
program=$1/edgemaps
out=$2
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$display_file")
"$program" 2>/dev/null &
trap 'kill $! 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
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
