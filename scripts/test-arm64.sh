#!/usr/bin/env bash
# The game built for arm64 (a Raspberry Pi's Debian 12) with Debian's cross tool chain and tested
# here under qemu: every test of the suite (ctest runs each under qemu-aarch64-static), then the
# same game on both: the corpus of scripts/corpus.sh recorded with the native build and played
# again by the arm64 build, dumps and shots compared byte for byte. scripts/test.sh runs it.
#   bash scripts/test-arm64.sh [NATIVE_BUILD]   (default build/release; built first if missing)
# The arm64 build is build/arm64/ and the corpus build/arm64-corpus/. JOBS=N limits the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
native=$(realpath -m "${1:-build/release}")
cross="$root/build/arm64"
corpus="$root/build/arm64-corpus"

bash scripts/bootstrap.sh --arch arm64

# The native build bakes the arm64 build's assets (the baker runs here) and records the corpus.
if [ ! -x "$native/asset-tools/trimora_bake" ] || [ ! -x "$native/platform/trimora" ] ||
   [ ! -x "$native/platform/monkey/trimora_monkey" ]; then
    echo "== arm64: the native build $native"
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON >/dev/null
    cmake --build "$native" -j "$jobs"
fi

echo "== arm64: configure"
cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
      -DTRIMORA_HOST_BAKER="$native/asset-tools/trimora_bake" >/dev/null
echo "== arm64: build"
cmake --build "$cross" -j "$jobs"
echo "== arm64: test under qemu"
(cd "$cross" && ctest --output-on-failure -j "$jobs")

echo "== arm64: the corpus on amd64, then on arm64"
bash scripts/corpus.sh record "$corpus" "$native"
bash scripts/corpus.sh check "$corpus" "$cross"
