#!/usr/bin/env bash
# Installs the Debian packages Trimora builds and tests with, only those missing; packages
# named on the command line are wanted as well (scripts/package.sh asks for its tools).
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libwebp-dev zlib1g-dev
  libpugixml-dev nlohmann-json3-dev libcairo2-dev libpixman-1-dev libmp3lame-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
  xvfb xauth openbox
  desktop-file-utils appstream
  clang libclang-rt-dev
  emscripten dpkg-dev python3 chromium brotli webp
  "$@"
)
# The browser build's npm packages (acorn, playwright-core): Debian's npm unless one is there.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "bootstrap: missing packages: ${missing[*]}"
  echo "run as root:  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
