#!/usr/bin/env bash
# Builds Trimora and runs it: in a window when a display exists, otherwise the demo script
# headless, which writes its screenshots to build/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/bootstrap.sh
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON >/dev/null
cmake --build "$root/build/release" -j "$(nproc 2>/dev/null || echo 2)"

game="$root/build/release/platform/trimora"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi

echo "no display: running the demo script headless"
mkdir -p "$root/build/demo"
cd "$root/build/demo"
"$game" --headless --script "$root/scripts/demo.txt" --data "$root/build/demo/data"
echo "screenshots and dump in $root/build/demo/"
