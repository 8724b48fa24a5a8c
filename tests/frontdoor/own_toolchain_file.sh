#!/usr/bin/env bash
# A build for another architecture configured with a toolchain file of one's own, not the repo's:
# the file has a name of its own and says only what a user's says (the system, the processor in
# GNU's words, Debian's triplet compiler, the emulator), and the front-door test of that build must
# still try the front door for the Debian architecture the compiler builds for.
#   own_toolchain_file.sh SOURCE_DIR DEBIAN_ARCH PROCESSOR CXX_COMPILER SYSROOT|none [EMULATOR...]
set -euo pipefail
src=$1 want=$2 processor=$3 compiler=$4 sysroot=${5#none}
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/my-board.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_CXX_COMPILER $compiler)
set(CMAKE_SYSROOT "$sysroot")
set(CMAKE_CROSSCOMPILING_EMULATOR $*)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
EOF
said=$(cmake -S "$src" -B "$work/build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$work/my-board.cmake" \
  -DBUILD_TESTING=ON -DEDGEMAPS_BUILD_BENCHMARKS=OFF 2>&1) ||
  { echo "FAIL: the build with a toolchain file of its own does not configure: $said"; exit 1; }
# The test's command, as ctest would run it: its words after the script's path.
command=$(ctest --test-dir "$work/build" -N -V -R '^FrontDoor\.StagedInstallAndUninstall$' |
  sed -n 's/^[0-9]*: Test command: //p')
[ -n "$command" ] || { echo "FAIL: the build has no FrontDoor.StagedInstallAndUninstall"; exit 1; }
read -r -a words <<<"$command"
got=${words[${#words[@]} - 1]//\"/}
[ "$got" = "$want" ] ||
  { echo "FAIL: with my-board.cmake (processor $processor) the front door is tried for \"$got\", not $want: $command"; exit 1; }
