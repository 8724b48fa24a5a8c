# Sourced by the scripts that run the program in an X server of their own.

# Starts Xvfb with a 24-bit screen on a free display, exports DISPLAY, and sets XVFB_PID. It never
# resets: a server that resets when its last client leaves refuses a client that connects meanwhile.
start_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  DISPLAY=:$(head -n 1 "$display_file")
  export DISPLAY
  rm -f "$display_file"
}

# Starts PROGRAM in the background and sets PROGRAM_PID.
start_program() {
  "$1" >/dev/null 2>&1 &
  PROGRAM_PID=$!
}

# Prints the id of the program's window once it shows; nothing after 20 s.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1
}
