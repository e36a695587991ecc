#!/usr/bin/env bash
# Builds zlib, libpng, libjpeg-turbo, libwebp and pugixml for WebAssembly from their Debian source
# packages, into build/web-deps/prefix. Each library is built once: a rerun finds its stamp
# and does nothing. Emscripten's own ports download from elsewhere, so they are not used.
#   bash scripts/web-deps.sh            the one-thread page's libraries (build/web-deps/prefix)
#   bash scripts/web-deps.sh --threads  the threaded page's (build/web-deps/prefix-threads):
#                                       a wasm with shared memory links only objects built for it
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deps=$root/build/web-deps
variant=
flags="-O2 -msimd128"
case ${1:-} in
    "") ;;
    --threads) variant=-threads; flags="$flags -pthread" ;;
    *) echo "usage: bash scripts/web-deps.sh [--threads]" >&2; exit 2 ;;
esac
prefix=$deps/prefix$variant
jobs=${TRIMORA_JOBS:-4}
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"

# Emscripten's optimised builds (-O2 and up) need the npm package acorn.
if [ ! -d tests/web/node_modules/acorn ]; then (cd tests/web && npm ci --no-audit --no-fund >/dev/null); fi
export NODE_PATH=$root/tests/web/node_modules
emscripten_toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$emscripten_toolchain" ] || emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# apt-get source needs a deb-src entry for the main suite.
ensure_sources() {
    if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "web-deps: apt-get source needs a deb-src entry for bookworm main; as root:" >&2
        echo "  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > /etc/apt/sources.list.d/trimora-src.sources && apt-get update" >&2
        exit 1
    fi
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        > /etc/apt/sources.list.d/trimora-src.sources
    apt-get update >/dev/null
}

# The unpacked source tree of a Debian source package (fetched once).
source_dir() {
    local pkg=$1
    local dir
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1)
    if [ -z "$dir" ]; then
        ensure_sources
        (cd "$deps/src" && apt-get source -q "$pkg" >/dev/null 2>&1) || {
            echo "web-deps: apt-get source $pkg failed" >&2; exit 1; }
        dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1)
    fi
    echo "$dir"
}

build_cmake() {
    local name=$1 src=$2; shift 2
    local stamp=$deps/$name$variant.stamp
    [ -f "$stamp" ] && return
    echo "web-deps: building $name$variant for WebAssembly"
    local build=$deps/build-$name$variant log=$deps/$name$variant.log
    rm -rf "$build"
    # Not emcmake: it hands CMake's try-run checks to node with a flag node 20 refuses (the
    # sizes they would measure are given below where a library asks).
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$log" 2>&1 \
        || { tail -30 "$log" >&2; exit 1; }
    cmake --build "$build" -j "$jobs" >>"$log" 2>&1 \
        && cmake --install "$build" >>"$log" 2>&1 \
        || { tail -30 "$log" >&2; exit 1; }
    touch "$stamp"
}

# zlib's CMake file wants Windows resources the Debian source leaves out: its few files are
# compiled directly.
build_zlib() {
    local src=$1 stamp=$deps/zlib$variant.stamp build=$deps/build-zlib$variant
    [ -f "$stamp" ] && return
    echo "web-deps: building zlib$variant for WebAssembly"
    rm -rf "$build" && mkdir -p "$build"
    local objs=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
             inftrees trees uncompr zutil; do
        # shellcheck disable=SC2086  # the flags are words
        emcc $flags -DHAVE_UNISTD_H -c "$src/$f.c" -o "$build/$f.o"
        objs+=("$build/$f.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    mkdir -p "$prefix/lib/pkgconfig"
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
        "$prefix" > "$prefix/lib/pkgconfig/zlib.pc"
    touch "$stamp"
}

build_zlib "$(source_dir zlib zlib-)"
build_cmake libpng "$(source_dir libpng1.6 libpng1.6-)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=
build_cmake libjpeg "$(source_dir libjpeg-turbo libjpeg-turbo-)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include"
# Only the decoder is wanted (the game reads lossless WebP images; the build makes them natively).
build_cmake libwebp "$(source_dir libwebp libwebp-)" -DBUILD_SHARED_LIBS=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include
build_cmake pugixml "$(source_dir pugixml pugixml-)" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include

# nlohmann/json is headers only: the system's copy serves as it is.
if [ ! -d "$prefix/include/nlohmann" ]; then cp -r /usr/include/nlohmann "$prefix/include/"; fi
echo "web-deps: ready in $prefix"
