#!/usr/bin/env bash
# Configures the program alone, with the test and benchmark frameworks made unfindable: building
# only the program must need only the program's dependencies.
# For the same processor as the build it checks, with its TOOLCHAIN_FILE when it has one.
#   configure-program-alone.sh SOURCE_DIR [TOOLCHAIN_FILE]
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$1" -B "$scratch" -G Ninja -Wno-dev ${2:+"-DCMAKE_TOOLCHAIN_FILE=$2"} \
  -DBUILD_TESTING=OFF -DEDGEMAPS_BUILD_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON --no-warn-unused-cli >/dev/null
# Nothing but the program's own targets.
cmake --build "$scratch" --target help | grep -qw edgemaps
if cmake --build "$scratch" --target help | grep -Eqw 'edge_tests|click_bench|bare_window'; then
  echo "tests or benchmarks are configured although switched off"
  exit 1
fi
echo "the program configures alone"
