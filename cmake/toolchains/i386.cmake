# i386: Debian's cross compiler and this machine's :i386 packages. The amd64 processor runs the
# programs itself, but CMake puts a built tool's path in a build step only when there is an
# emulator: env runs it as it is.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(EDGEMAPS_DEBIAN_ARCH i386)
set(EDGEMAPS_CROSS_TRIPLET i686-linux-gnu)
set(EDGEMAPS_MULTIARCH i386-linux-gnu)
set(EDGEMAPS_EMULATOR /usr/bin/env)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
