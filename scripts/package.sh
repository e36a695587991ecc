#!/usr/bin/env bash
# Builds the Debian packages build/package/trimora_<version>_amd64.deb (the game with its
# window, the desktop entry, the AppStream metainfo, the icons, the manual page) and
# build/package/trimora-data_<version>_all.deb (the baked art and sounds), and checks both with
# lintian (no errors, no warnings) and the game's package with tests/install/deb_check.sh (a
# program for its architecture, depending on the packages of the libraries it links).
#   bash scripts/package.sh [--arch amd64|arm64]
# --arch arm64 cross-builds the game for arm64 (a Raspberry Pi's Debian 12) with Debian's cross
# tool chain into build/package-arm64/: trimora_<version>_arm64.deb, and trimora-data again, the
# same files as for amd64 (a native baker bakes them, in build/package-host/).
# Works on a fresh Debian machine: it installs what is missing first. JOBS=N limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
arch=amd64
case ${1:-} in
    "") ;;
    --arch) arch=${2:-} ;;
    --arch=*) arch=${1#--arch=} ;;
    *) echo "package: unknown option '$1' (usage: package.sh [--arch amd64|arm64])" >&2; exit 2 ;;
esac
case $arch in
    amd64) out="$root/build/package" ;;
    arm64) out="$root/build/package-arm64" ;;
    *) echo "package: unknown architecture '$arch' (amd64 or arm64)" >&2; exit 2 ;;
esac

# dpkg-shlibdeps (dpkg-dev, with file) works out the runtime libraries the package needs.
if [ "$arch" = arm64 ]; then
    bash scripts/bootstrap.sh --arch arm64 dpkg-dev file lintian
else
    bash scripts/bootstrap.sh dpkg-dev file lintian
fi

# Debian's hardening flags (fortified functions, stack protector, read-only relocations
# bound at start), as Debian gives them for the architecture built for.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
build_flags() {
    CPPFLAGS="$(DEB_HOST_ARCH=$1 dpkg-buildflags --get CPPFLAGS)"
    CXXFLAGS="$(DEB_HOST_ARCH=$1 dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
    CFLAGS="$(DEB_HOST_ARCH=$1 dpkg-buildflags --get CFLAGS) $CPPFLAGS"
    LDFLAGS="$(DEB_HOST_ARCH=$1 dpkg-buildflags --get LDFLAGS)"
    export CPPFLAGS CXXFLAGS CFLAGS LDFLAGS
}

cross=()
if [ "$arch" = arm64 ]; then
    # The baker runs here: a native build of it alone, with the amd64 package's flags.
    host="$root/build/package-host"
    echo "== package: the native baker ($host)"
    (build_flags amd64 &&
     cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=OFF -DTRIMORA_TESTS=OFF \
           >/dev/null &&
     cmake --build "$host" -j "$jobs" --target trimora_bake)
    cross=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake"
           -DTRIMORA_HOST_BAKER="$host/asset-tools/trimora_bake")
    # dpkg-shlibdeps, under cpack, looks for the arm64 libraries' packages.
    export DEB_HOST_ARCH=arm64
fi
build_flags "$arch"

echo "== package: configure ($arch)"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON -DTRIMORA_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr "${cross[@]}" >/dev/null
echo "== package: build"
cmake --build "$out" -j "$jobs"
echo "== package: cpack"
rm -f "$out"/trimora_*.deb "$out"/trimora-data_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
for deb in "$out"/trimora_*.deb "$out"/trimora-data_*.deb; do
    echo "== package: lintian $deb"
    lintian --fail-on error,warning --tag-display-limit 0 "$deb"
done
echo "== package: contents"
bash tests/install/deb_check.sh "$out"/trimora_*_"$arch".deb "$arch"
# The data is one package for every architecture: the one made for the other, when there is
# one, holds the same files (unless the sources changed between the two builds).
for other in "$root"/build/package/trimora-data_*_all.deb "$root"/build/package-arm64/trimora-data_*_all.deb; do
    [ -f "$other" ] && [ "$(dirname "$other")" != "$out" ] || continue
    if cmp -s <(dpkg-deb -I "$other" md5sums) <(dpkg-deb -I "$out"/trimora-data_*_all.deb md5sums); then
        echo "package check: trimora-data holds the same files as $other"
    else
        echo "package: note: $other holds other files (made from other sources?):"
        diff <(dpkg-deb -I "$other" md5sums) <(dpkg-deb -I "$out"/trimora-data_*_all.deb md5sums) | head -n 20 || true
    fi
done
for deb in "$out"/trimora_*.deb "$out"/trimora-data_*.deb; do
    echo "== package: $deb ($(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -f "$deb" Installed-Size) KiB installed)"
done
