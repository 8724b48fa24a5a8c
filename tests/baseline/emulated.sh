#!/usr/bin/env bash
# Runs a test program on an emulated processor, so that the passes' dispatch picks the clone made
# for it: `qemu64` has no AVX2, which leaves the baseline clone; `max` has it.
# Under CI=true a missing emulator fails; elsewhere the test is skipped (exit 77).
#   emulated.sh CPU PROGRAM [ARGUMENTS...]
set -u
if ! command -v qemu-x86_64 >/dev/null 2>&1; then
  echo "missing qemu-x86_64 (package qemu-user): run scripts/setup.sh"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
cpu=$1
shift
exec qemu-x86_64 -cpu "$cpu" "$@"
