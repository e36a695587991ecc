# SPDX-FileCopyrightText: 2026-2027 Trimora developers
# SPDX-License-Identifier: MIT
# Builds Trimora for arm64 (a Raspberry Pi's Debian 12) on an amd64 Debian with its own cross
# tool chain (crossbuild-essential-arm64) and the arm64 libraries installed beside the native ones
# (dpkg --add-architecture arm64; scripts/bootstrap.sh --arch arm64 installs both). The programs
# it builds run here under qemu: the tests, and the tools the tests start.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTRIMORA_HOST_BAKER=NATIVE/asset-tools/trimora_bake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Headers and libraries of the arm64 packages only; programs (tools run at build time) of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkgconf's cross wrapper reads the arm64 .pc files (/usr/lib/aarch64-linux-gnu/pkgconfig).
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

find_program(TRIMORA_QEMU_AARCH64 qemu-aarch64-static)
if(TRIMORA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRIMORA_QEMU_AARCH64})
endif()
