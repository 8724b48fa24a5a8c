#!/usr/bin/env bash
# Runs a test program on an emulated processor, so that the passes' dispatch picks the clone made
# for it: `qemu64` (`qemu32` for i386) has no AVX2, which leaves the baseline clone; `max` has it.
# Under CI=true a missing emulator fails; elsewhere the test is skipped (exit 77).
#   emulated.sh EMULATOR CPU PROGRAM [ARGUMENTS...]      EMULATOR: qemu-x86_64 or qemu-i386
set -u
emulator=$1
cpu=$2
shift 2
if ! command -v "$emulator" >/dev/null 2>&1; then
  echo "missing $emulator (package qemu-user): run scripts/setup.sh"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
exec "$emulator" -cpu "$cpu" "$@"
