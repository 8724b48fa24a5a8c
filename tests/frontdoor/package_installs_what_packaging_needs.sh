#!/usr/bin/env bash
# `make package` installs what building the program and making its package need, and not the
# tests' packages: its set-up is `scripts/setup.sh --package`, which on a machine with nothing
# installed (the fake of fake_debian.sh) asks apt for the program's toolkit and the package's
# tools, and for no test, benchmark or checking tool.
#   package_installs_what_packaging_needs.sh SOURCE_DIR
set -euo pipefail
src=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
source "$(dirname "$0")/fake_debian.sh"
fake_debian "$fake"
status=0

# What make would run for `make package`: one set-up, with --package (and, in a build for another
# architecture, that architecture's name).
plan=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n --no-print-directory -C "$src" package)
setups=$(grep -o 'scripts/setup\.sh[^;&|]*' <<<"$plan" || true)
[[ $setups =~ ^scripts/setup\.sh\ --package(\ [a-z0-9]+)?\ ?$ ]] \
  || { echo "FAIL: make package runs the set-up as: ${setups:-nothing}"; status=1; }

out=$(PATH="$fake:$PATH" NOTHING_INSTALLED=yes bash "$src/scripts/setup.sh" --package 2>&1) \
  || { echo "FAIL: setup.sh --package failed: $out"; exit 1; }
install=" $(grep '^apt-get install ' "$fake/apt.log" | head -n 1) "
for wanted in qt6-base-dev g++ cmake dpkg-dev file; do
  [[ $install == *" $wanted "* ]] || { echo "FAIL: setup.sh --package does not install $wanted"; status=1; }
done
for unwanted in googletest libgtest-dev libbenchmark-dev valgrind xvfb openbox weston clang-14 \
                lintian qemu-user; do
  [[ $install != *" $unwanted "* ]] || { echo "FAIL: setup.sh --package installs $unwanted, a tests' package"; status=1; }
done
exit $status
