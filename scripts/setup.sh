#!/usr/bin/env bash
# Installs the Debian packages that are missing, and does nothing when all of them are present.
#   scripts/setup.sh [--program | --package] [ARCH]
# --program: only what building, running and installing the program needs; --package: that and
# what making its Debian package adds; without either, also what the tests, benchmarks, fuzzing and
# the package's checks add. These lists are the project's only lists of packages. Given an
# architecture (arm64, armhf, i386, s390x), also its cross compiler and libraries.
set -euo pipefail

program=(
  # toolchain
  g++ make cmake ninja-build pkgconf
  # the window toolkit, its native Wayland plugin, and a font for its text
  qt6-base-dev libgl-dev qt6-wayland fonts-dejavu-core
)
# dpkg-shlibdeps works out the package's dependencies; CPack finds the programs to strip and
# inspect with file.
packaging=(dpkg-dev file)
develop=(
  # the sanitizers' and the fuzzers' compiler, the symbolizer that names their reports' frames,
  # and the formatter
  clang-14 libclang-rt-14-dev llvm-14 clang-format-14
  # tests, benchmarks (the combined pass against OpenCV's filter2D among them), profiling
  googletest libgtest-dev libgmock-dev libbenchmark-dev libopencv-core-dev libopencv-imgproc-dev valgrind
  libx11-dev
  # a real X server for end-to-end runs and screenshots, and a window manager to frame a window
  xvfb xauth xdotool imagemagick openbox x11-utils wmctrl
  # a headless Wayland compositor
  weston
  # GNOME's light and dark styles for the toolkit: the focus mark is tested in them too
  adwaita-qt6
  # the accessibility bus and a client that reads it from outside the program
  at-spi2-core dbus-daemon libglib2.0-bin python3-pyatspi
  # the baseline x86-64 path run on an emulated processor without AVX2
  qemu-user
  # checks of the desktop files, the package, and the manual page as installed
  desktop-file-utils appstream librsvg2-bin lintian man-db
  # the front-door tests read the checkout's last commit
  git
  # make test-fresh: a throw-away Debian 12 root to run make test in
  debootstrap
)

case ${1:-} in
  --program) packages=("${program[@]}"); shift ;;
  --package) packages=("${program[@]}" "${packaging[@]}"); shift ;;
  *) packages=("${program[@]}" "${packaging[@]}" "${develop[@]}") ;;
esac

source "$(dirname "$0")/apt-packages.sh"
# A package counts when the host architecture's copy is installed.
installed() { installed_for "$host" "$1" || installed_for all "$1"; }

# Given an architecture (arm64, armhf, i386, s390x), also its cross compiler and libraries.
[ $# -eq 0 ] || bash "$(dirname "$0")/setup-arch.sh" "$@"

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
apt_install "${missing[@]}"
