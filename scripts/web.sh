#!/usr/bin/env bash
# Builds the browser version (Debian's emscripten) and serves it on 127.0.0.1.
#   bash scripts/web.sh [--port N]     build, then serve until Ctrl-C (the URL is printed)
#   bash scripts/web.sh --build-only   build only (scripts/test.sh)
# The page is build/web/site/: index.html, trimora.js, trimora.wasm and trimora.data, with the
# page around the game (app.js, app.css, the manifest, icons, sw.js: the offline copy).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TRIMORA_JOBS:-4}
port=8765
serve=1
while [ $# -gt 0 ]; do
    case $1 in
        --build-only) serve=0 ;;
        --port) port=$2; shift ;;
        *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

bash scripts/bootstrap.sh
bash scripts/web-deps.sh
export NODE_PATH=$root/tests/web/node_modules  # acorn, for Emscripten's optimiser

# The assets come from the native baker.
if [ ! -f build/release/build.ninja ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON >/dev/null
fi
cmake --build "$root/build/release" -j "$jobs" --target trimora_assets >/dev/null

echo "== web: configure and build"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake -S "$root" -B "$root/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DTRIMORA_WEB=ON -DTRIMORA_WEB_PREFIX="$root/build/web-deps/prefix" \
    -DTRIMORA_WEB_ASSETS="$root/build/release/baked" \
    -DTRIMORA_WEB_ICONS="$root/build/release/asset-tools/web" >/dev/null
# The packed assets are made at link time: relink when the baker has run since.
if [ -f build/web/site/trimora.data ] && [ build/release/asset-tools/bake.stamp -nt build/web/site/trimora.data ]; then
    rm -f build/web/site/trimora.js
fi
cmake --build "$root/build/web" -j "$jobs"
site=$root/build/web/site
echo "== web: $(du -b "$site/trimora.wasm" | cut -f1) bytes of wasm, $(du -b "$site/trimora.data" | cut -f1) bytes of data"

[ "$serve" = 1 ] || exit 0
echo "== Trimora in the browser: http://127.0.0.1:$port/  (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
