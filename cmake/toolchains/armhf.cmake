# armhf (32-bit ARM, hard float): Debian's cross compiler and this machine's :armhf packages, run by
# qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(EDGEMAPS_DEBIAN_ARCH armhf)
set(EDGEMAPS_CROSS_TRIPLET arm-linux-gnueabihf)
set(EDGEMAPS_MULTIARCH arm-linux-gnueabihf)
set(EDGEMAPS_EMULATOR /usr/bin/qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
