#!/usr/bin/env bash
# Builds the Debian packages build/package/trimora_<version>_amd64.deb (the game with its
# window, the desktop entry, the AppStream metainfo, the icons, the manual page) and
# build/package/trimora-data_<version>_all.deb (the baked art and sounds), and checks both with
# lintian: no errors, no warnings.
# Works on a fresh Debian machine: it installs what is missing first. JOBS=N limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
out="$root/build/package"

# dpkg-shlibdeps (dpkg-dev, with file) works out the runtime libraries the package needs.
bash scripts/bootstrap.sh dpkg-dev file lintian

# Debian's hardening flags (fortified functions, stack protector, read-only relocations
# bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"

echo "== package: configure"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON -DTRIMORA_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
echo "== package: build"
cmake --build "$out" -j "$jobs"
echo "== package: cpack"
rm -f "$out"/trimora_*.deb "$out"/trimora-data_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
for deb in "$out"/trimora_*.deb "$out"/trimora-data_*.deb; do
    echo "== package: lintian $deb"
    lintian --fail-on error,warning --tag-display-limit 0 "$deb"
done
for deb in "$out"/trimora_*.deb "$out"/trimora-data_*.deb; do
    echo "== package: $deb ($(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -f "$deb" Installed-Size) KiB installed)"
done
