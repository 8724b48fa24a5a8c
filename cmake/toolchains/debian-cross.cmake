# What a build for another Debian architecture shares, on an amd64 Debian 12 machine; each
# architecture's file names its compiler, library folder and emulator, then includes this one.
# scripts/setup-arch.sh installs what it uses.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER /usr/bin/${EDGEMAPS_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${EDGEMAPS_MULTIARCH})
# Built tools run during the build and the tests run through it (never binfmt, a kernel-wide change).
set(CMAKE_CROSSCOMPILING_EMULATOR ${EDGEMAPS_EMULATOR})
# The package is for the target, whatever dpkg says of this machine.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${EDGEMAPS_DEBIAN_ARCH})
# Programs (the toolkit's code generators, python, qemu) are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/${EDGEMAPS_MULTIARCH}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
