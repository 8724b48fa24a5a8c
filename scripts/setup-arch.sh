#!/usr/bin/env bash
# Installs what building and testing for another Debian architecture needs on this amd64 machine:
# Debian's cross compiler for it, and the libraries the program and its tests link, for it. arm64,
# armhf and i386 get them as multiarch packages (`dpkg --add-architecture` once). s390x gets them as
# a tree of bookworm's own packages unpacked into TREE, outside the system: the security archive
# publishes no s390x, so multiarch packages could not stay at the amd64 ones' versions. Does nothing
# when everything is there. qemu-user runs what was built (i386 programs run as they are).
#   scripts/setup-arch.sh ARCH [TREE]     (TREE: build-s390x/package-tree unless given)
set -euo pipefail
arch=${1:?usage: scripts/setup-arch.sh arm64|armhf|i386|s390x [TREE]}

case $arch in
  arm64) triplet=aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf ;;
  i386) triplet=i686-linux-gnu ;;
  s390x) triplet=s390x-linux-gnu ;;
  *) echo "setup-arch: no set-up for the architecture \"$arch\"; there is one for arm64, armhf, i386 and s390x" >&2
     exit 2 ;;
esac

# What the program, its tests and benchmarks link, and the toolkit's Wayland plugin and the desktop
# styles (Adwaita, light and dark) they run with.
libraries=(qt6-base-dev libgl-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-wayland
  adwaita-qt6)

source "$(dirname "$0")/apt-packages.sh"

missing=()
installed_for "$host" "g++-$triplet" || missing+=("g++-$triplet")
[ "$arch" = i386 ] || installed_for "$host" qemu-user || missing+=(qemu-user)
if [ "$arch" != s390x ]; then
  for p in "${libraries[@]}"; do
    installed_for "$arch" "$p" || missing+=("$p:$arch")
  done
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-arch: installing ${missing[*]}"
  if [ "$arch" != s390x ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "setup-arch: adding $arch to dpkg's architectures; apt upgrades those amd64 libraries whose" \
         "$arch twins must be of the same version"
    as_root dpkg --add-architecture "$arch"
  fi
  apt_install "${missing[@]}"
fi

if [ "$arch" = s390x ]; then
  bash "$(dirname "$0")/fetch-package-tree.sh" "$arch" "${2:-$(dirname "$0")/../build-$arch/package-tree}" \
    "${libraries[@]}"
fi
