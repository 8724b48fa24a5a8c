#!/usr/bin/env bash
# Program-wide objects are made once and never destroyed (NeverDestroyed): exit() runs the exit
# handlers while the toolkit's threads may still reach what they would destroy. An object of
# static storage whose type has a destructor registers it (__cxa_atexit) where it is made, so a
# call to that in the program's own code names the function that made such an object: for a
# global, the file's static initialiser (_GLOBAL__sub_I_..., and at -O0
# __static_initialization_and_destruction_0 with gcc, __cxx_global_var_init with clang).
#   nothing-destroyed-at-exit.sh OBJDUMP PROGRAM
set -u
objdump=$1 program=$2
code=$(mktemp)
trap 'rm -f "$code"' EXIT
if ! "$objdump" -d -C --no-show-raw-insn "$program" >"$code" 2>&1; then
  echo "FAIL: $objdump cannot read $program: $(head -n 1 "$code")"
  exit 1
fi
# Under AddressSanitizer the call goes to its interceptor. The sanitizers' runtime, linked into
# their builds, registers its own handlers, as does the C library's atexit, which only passes its
# caller's on: neither is the program's code.
makers=$(awk '/^[0-9a-f]+ <.*>:$/ { name = substr($0, index($0, "<")) }
              /^ +[0-9a-f]+:/ && /<(__interceptor_)?(__cxa_atexit|atexit)(@plt)?>/ &&
              name !~ /^<(__(asan|lsan|ubsan|sanitizer|interception)(::|_)|__interceptor_|atexit>)/ {
                print "  " name }' "$code" | LC_ALL=C sort -u)
if [ -n "$makers" ]; then
  echo "FAIL: $program holds objects of static storage destroyed at exit; they are made in:"
  echo "$makers"
  exit 1
fi
echo "$program: no object of static storage is destroyed at exit"
