# s390x (big-endian): Debian's cross compiler and a tree of bookworm's s390x packages unpacked
# outside the system by scripts/setup-arch.sh s390x (EDGEMAPS_PACKAGE_TREE, in the build area:
# build-s390x/package-tree unless given), run by qemu-user with its libraries taken from the tree.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(EDGEMAPS_DEBIAN_ARCH s390x)
set(EDGEMAPS_CROSS_TRIPLET s390x-linux-gnu)
set(EDGEMAPS_MULTIARCH s390x-linux-gnu)
if(NOT EDGEMAPS_PACKAGE_TREE)
  get_filename_component(EDGEMAPS_PACKAGE_TREE ${CMAKE_CURRENT_LIST_DIR}/../../build-s390x/package-tree
                         ABSOLUTE)
endif()
if(NOT EXISTS ${EDGEMAPS_PACKAGE_TREE}/.wanted)
  message(FATAL_ERROR "no s390x package tree in ${EDGEMAPS_PACKAGE_TREE}: "
                      "make it with scripts/setup-arch.sh s390x ${EDGEMAPS_PACKAGE_TREE}")
endif()
# Test compilations get the tree too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EDGEMAPS_PACKAGE_TREE)
set(CMAKE_SYSROOT ${EDGEMAPS_PACKAGE_TREE})
set(EDGEMAPS_EMULATOR /usr/bin/qemu-s390x -L ${EDGEMAPS_PACKAGE_TREE})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
