#!/usr/bin/env bash
# Runs a test program under valgrind's memcheck, which sees a read or write outside a buffer in
# whichever version of a function the processor runs: the AVX2 ones too, which the sanitizer builds
# never compile. Any error it reports fails; leaks are the sanitizers' to find.
# Under CI=true a missing valgrind fails; elsewhere the test is skipped (exit 77), as it is on a
# processor without AVX2, where those versions cannot run.
#   memcheck.sh PROGRAM [ARGUMENTS...]
set -u
if ! command -v valgrind >/dev/null 2>&1; then
  echo "missing valgrind (package valgrind): run scripts/setup.sh"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
if ! grep -qw avx2 /proc/cpuinfo; then
  echo "this processor has no AVX2, so its versions cannot run here"
  exit 77
fi
exec valgrind --quiet --error-exitcode=1 --leak-check=no "$@"
