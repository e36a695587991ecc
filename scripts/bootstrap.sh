#!/usr/bin/env bash
# Installs the Debian packages Trimora builds and tests with, only those missing; packages
# named on the command line are wanted as well (scripts/package.sh asks for its tools).
# With --arch arm64 first it also installs what the arm64 build needs: Debian's cross tool chain,
# the arm64 libraries beside the native ones (dpkg's multiarch) and qemu to run its tests.
# Safe to run again: it does nothing when everything is present.
#   bash scripts/bootstrap.sh [--arch arm64] [PACKAGE...]
set -euo pipefail

arch=
if [ "${1:-}" = --arch ]; then
  arch=${2:-}
  shift 2 || shift $#
elif [[ ${1:-} == --arch=* ]]; then
  arch=${1#--arch=}
  shift
fi
case $arch in
  ""|amd64) arch= ;;
  arm64) ;;
  *) echo "bootstrap: unknown architecture '$arch' (amd64 or arm64)" >&2; exit 2 ;;
esac

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libwebp-dev zlib1g-dev
  libpugixml-dev nlohmann-json3-dev libcairo2-dev libpixman-1-dev libmp3lame-dev libvorbis-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
  xvfb xauth openbox
  desktop-file-utils appstream
  clang libclang-rt-dev
  emscripten dpkg-dev python3 chromium brotli webp
  "$@"
)
# The browser build's npm packages (acorn, playwright-core): Debian's npm unless one is there.
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The arm64 build: the libraries the game and its tests link, for arm64 (the baker runs natively
# and needs none of them); the tests run under qemu. The mixer's fluidsynth wants a JACK: the
# same one as the native mixer's (libjack-dev), which the other (jackd2's) would remove.
arm64_libraries=(libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libwebp-dev zlib1g-dev
                 libpugixml-dev libgtest-dev libgmock-dev libjack-dev)
new_arch=
if [ -n "$arch" ]; then
  packages+=(crossbuild-essential-arm64 qemu-user-static)
  for p in "${arm64_libraries[@]}"; do packages+=("$p:arm64"); done
  dpkg --print-foreign-architectures | grep -qx arm64 || new_arch=arm64
fi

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
  if [ -n "$new_arch" ]; then
    echo "run as root:  dpkg --add-architecture arm64 && apt-get update && apt-get install -y ${missing[*]}"
  else
    echo "run as root:  apt-get update && apt-get install -y ${missing[*]}"
  fi
  exit 1
fi

if [ -n "$new_arch" ]; then
  echo "bootstrap: adding the arm64 architecture to dpkg"
  dpkg --add-architecture arm64
fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
