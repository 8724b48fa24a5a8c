# Sourced by the scripts that run the program in an X server of their own.

# The display numbers the tests and scripts may take: EDGEMAPS_TEST_DISPLAYS=FIRST-LAST, every
# number (0-65535) when it is not set. Prints "FIRST LAST"; says what is wrong and fails when the
# variable holds something else.
test_displays() {
  local range=${EDGEMAPS_TEST_DISPLAYS:-}
  if [ -z "$range" ]; then
    echo "0 65535"
  elif [[ $range =~ ^([0-9]{1,5})-([0-9]{1,5})$ ]] &&
    ((10#${BASH_REMATCH[1]} <= 10#${BASH_REMATCH[2]} && 10#${BASH_REMATCH[2]} <= 65535)); then
    echo "$((10#${BASH_REMATCH[1]})) $((10#${BASH_REMATCH[2]}))"
  else
    echo "x-session.sh: EDGEMAPS_TEST_DISPLAYS=$range: expected FIRST-LAST, two display numbers" \
      "from 0 to 65535 such as 20-29, FIRST not greater than LAST" >&2
    return 1
  fi
}

# Whether some server or test holds display N: its socket, in the file system or in the abstract
# namespace (which the kernel lists with an @), or its lock file.
display_held() {
  [ -e "/tmp/.X11-unix/X$1" ] || [ -e "/tmp/.X$1-lock" ] ||
    grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix
}

# Starts Xvfb with one screen of SCREEN (1400x1000x24 unless given) on the lowest free display of
# test_displays, exports DISPLAY, and sets XVFB_PID. It never resets: a server that resets when its
# last client leaves refuses a client that connects meanwhile. When Xvfb cannot start, or no number
# is free, it says so with Xvfb's own words and fails.
start_xvfb() {
  local screen=${1:-1400x1000x24} range first last n ready errors
  range=$(test_displays) || return 1
  read -r first last <<<"$range"
  ready=$(mktemp)
  errors=$(mktemp)
  for ((n = first; n <= last; n++)); do
    display_held "$n" && continue
    # Xvfb writes the number to descriptor 3 once it accepts clients.
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>"$errors" &
    XVFB_PID=$!
    for _ in $(seq 600); do
      { [ -s "$ready" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; } && break
      sleep 0.05
    done
    if [ -s "$ready" ]; then
      export DISPLAY=":$n"
      rm -f "$ready" "$errors"
      return 0
    fi
    # Another server took the number between the look and the start: the next one will do.
    display_held "$n" && continue
    if kill -0 "$XVFB_PID" 2>/dev/null; then
      kill "$XVFB_PID"
      echo "x-session.sh: Xvfb did not accept clients on :$n within 30 s, and said:" >&2
    else
      wait "$XVFB_PID"
      echo "x-session.sh: Xvfb ended with status $? on :$n (screen $screen), and said:" >&2
    fi
    cat "$errors" >&2
    rm -f "$ready" "$errors"
    return 1
  done
  rm -f "$ready" "$errors"
  echo "x-session.sh: no free display number for Xvfb: $(describe_test_displays)," \
    "and every one of them is held" >&2
  return 1
}

# "EDGEMAPS_TEST_DISPLAYS=20-29", or what any number means when it is not set.
describe_test_displays() {
  if [ -n "${EDGEMAPS_TEST_DISPLAYS:-}" ]; then
    echo "EDGEMAPS_TEST_DISPLAYS=$EDGEMAPS_TEST_DISPLAYS"
  else
    echo "any display number (EDGEMAPS_TEST_DISPLAYS is not set)"
  fi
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
