#!/usr/bin/env bash
# Installs the Debian packages that any build, test, benchmark or package step needs.
# Does nothing when all of them are present. This is the project's one list of packages.
set -euo pipefail

packages=(
  # toolchain
  g++ make cmake ninja-build pkgconf
  clang-14 libclang-rt-14-dev clang-format-14
  # tests, benchmarks, profiling
  googletest libgtest-dev libbenchmark-dev valgrind
  # the window toolkit and a font for its text
  qt6-base-dev libgl-dev libx11-dev fonts-dejavu-core
  # a real X server for end-to-end runs and screenshots, and a window manager to frame a window
  xvfb xauth xdotool imagemagick openbox x11-utils wmctrl
  # native Wayland: the toolkit's plugin, and a headless compositor for the tests
  qt6-wayland weston
  # the accessibility bus and a client that reads it from outside the program
  at-spi2-core dbus-daemon libglib2.0-bin python3-pyatspi
  # the baseline x86-64 path run on an emulated processor without AVX2
  qemu-user
  # desktop integration and packaging
  desktop-file-utils appstream librsvg2-bin dpkg-dev file lintian man-db
)

# A package counts when the host architecture's copy is installed: asked by bare name, dpkg-query
# prints one status per installed architecture ("installedinstalled"), and a copy for another
# architecture alone does not do. Architecture: all packages answer to NAME:all only.
host=$(dpkg --print-architecture)
installed() {
  local arch
  for arch in "$host" all; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1:$arch" 2>/dev/null)" = installed ] && return 0
  done
  return 1
}

# Given an architecture (arm64, armhf, i386, s390x), also its cross compiler and libraries.
[ $# -eq 0 ] || bash "$(dirname "$0")/setup-arch.sh" "$@"

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -o DPkg::Lock::Timeout=300 -q
"${sudo[@]}" apt-get install -o DPkg::Lock::Timeout=300 -y -q --no-install-recommends "${missing[@]}"
