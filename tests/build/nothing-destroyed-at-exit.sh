#!/usr/bin/env bash
# Program-wide objects are made once and never destroyed (NeverDestroyed): exit() runs the exit
# handlers while the toolkit's threads may still reach what they would destroy. An object of
# static storage whose type has a destructor registers it (__cxa_atexit) where it is made, so a
# call to that in the program's own code names the function that made such an object.
#   nothing-destroyed-at-exit.sh OBJDUMP PROGRAM
set -u
objdump=$1 program=$2
code=$(mktemp)
trap 'rm -f "$code"' EXIT
if ! "$objdump" -d -C --no-show-raw-insn "$program" >"$code" 2>&1; then
  echo "FAIL: $objdump cannot read $program: $(head -n 1 "$code")"
  exit 1
fi
# A name that starts with two underscores is the implementation's (a sanitizer's runtime, linked
# into its builds), never the program's.
makers=$(awk '/^[0-9a-f]+ <.*>:$/ { name = substr($0, index($0, "<")) }
              /^ +[0-9a-f]+:/ && /<(__cxa_atexit|atexit)(@plt)?>/ && name !~ /^<__/ {
                print "  " name }' "$code" | sort -u)
if [ -n "$makers" ]; then
  echo "FAIL: $program destroys objects of static storage at exit; they are made in:"
  echo "$makers"
  exit 1
fi
echo "$program: no object of static storage is destroyed at exit"
