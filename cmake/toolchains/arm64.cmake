# arm64: Debian's cross compiler and this machine's :arm64 packages, run by qemu-user. Without -L:
# libc6:arm64 puts the arm64 loader and libraries where the programs look for them.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(EDGEMAPS_DEBIAN_ARCH arm64)
set(EDGEMAPS_CROSS_TRIPLET aarch64-linux-gnu)
set(EDGEMAPS_MULTIARCH aarch64-linux-gnu)
set(EDGEMAPS_EMULATOR /usr/bin/qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
