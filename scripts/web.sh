#!/usr/bin/env bash
# Builds the browser version (Debian's emscripten) and serves it on 127.0.0.1.
#   bash scripts/web.sh [--port N]     build, then serve until Ctrl-C (the URL is printed)
#   bash scripts/web.sh --build-only   build only (scripts/test.sh)
# The page is build/web/site/: index.html with the page around the game (app.js, app.css, the
# manifest, icons, sw.js: the offline copy, which lists every file of the site); the one-thread build
# (trimora.js, trimora.wasm and its gzip copy trimora.wasm.gzip, which the page fetches) and the
# threaded one (trimora-threads.*, for cross-origin isolated
# pages); the data packages, one a scene in the order a child meets them (trimora-splash.data,
# trimora-menu.data, trimora-choose.data and on, and the same trimora@2x-* for pages drawn at
# scale 2; packages.json lists them), each with the script that loads it; and gzip and brotli
# copies of them. Any static server
# serves the folder; this one (platform/web/serve.py) also sends the isolation headers and
# the compressed copies.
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
bash scripts/web-deps.sh --threads
export NODE_PATH=$root/tests/web/node_modules  # acorn, for Emscripten's optimiser

# The assets come from the native baker.
if [ ! -f build/release/build.ninja ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON >/dev/null
fi
cmake --build "$root/build/release" -j "$jobs" --target trimora_assets trimora >/dev/null

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
site=$root/build/web/site
# The threaded page, then the one-thread page with the rest of the site (index.html, the data
# packages, the page around the game and the offline copy's list of every file, so the last).
for variant in -threads ""; do
    echo "== web$variant: configure and build"
    prefix=$root/build/web-deps/prefix$variant
    site_args=()  # the page around the game comes with the one-thread build
    [ -n "$variant" ] || site_args=(-DTRIMORA_WEB_ICONS="$root/build/release/asset-tools/web"
                                    -DTRIMORA_WEB_RUNNER="$root/build/release/platform/trimora")
    cmake -S "$root" -B "$root/build/web$variant" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
        -DTRIMORA_WEB=ON -DTRIMORA_WEB_THREADS="$([ -n "$variant" ] && echo ON || echo OFF)" \
        -DTRIMORA_WEB_PREFIX="$prefix" -DTRIMORA_WEB_SITE="$site" \
        -DTRIMORA_WEB_ASSETS="$root/build/release/baked" \
        -DTRIMORA_WEB_ASSETS_STAMP="$root/build/release/asset-tools/bake.stamp" \
        "${site_args[@]}" >/dev/null
    cmake --build "$root/build/web$variant" -j "$jobs"
done
echo "== web: compressed copies"
python3 platform/web/finish_site.py "$site"
echo "== web: $(du -b "$site/trimora.wasm" | cut -f1) bytes of wasm ($(du -b "$site/trimora.wasm.gzip" | cut -f1) as the page fetches it)," \
    "$(cat "$site"/trimora-*.data | wc -c) bytes of data at scale 1, $(cat "$site"/trimora@2x-*.data | wc -c) at scale 2"

[ "$serve" = 1 ] || exit 0
echo "== Trimora in the browser: http://127.0.0.1:$port/  (Ctrl-C stops)"
exec python3 platform/web/serve.py --port "$port" --bind 127.0.0.1 "$site"
