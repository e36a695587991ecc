#!/usr/bin/env bash
# Checks the game's package for one architecture: its Architecture, a program built for that
# architecture's processor, and a Depends that names, for every library the program links, the
# package of that architecture that holds it (found with dpkg -S among the installed packages).
#   deb_check.sh TRIMORA_DEB ARCH    (ARCH: amd64 or arm64)
set -euo pipefail
deb=$1 arch=$2
fail() { echo "package check: $deb: $*" >&2; exit 1; }
case $arch in
    amd64) machine='x86-64' triplet=x86_64-linux-gnu ;;
    arm64) machine='ARM aarch64' triplet=aarch64-linux-gnu ;;
    *) fail "unknown architecture $arch" ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is $(dpkg-deb -f "$deb" Architecture), not $arch"
program="$work/root/usr/games/trimora"
[ -f "$program" ] || fail "no /usr/games/trimora"
kind=$(file -b "$program")
grep -q "ELF 64-bit LSB pie executable, $machine" <<<"$kind" || fail "the program is not a $machine executable: $kind"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "trimora-data (= $(dpkg-deb -f "$deb" Version))" <<<"$depends" || fail "does not depend on trimora-data of its version: $depends"
# Every library the program needs, and the package of this architecture that holds it.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "the program links no libraries"
for lib in $needed; do
    path=
    for dir in /lib/$triplet /usr/lib/$triplet; do
        [ -e "$dir/$lib" ] && { path=$dir/$lib; break; }
    done
    [ -n "$path" ] || fail "$lib: not installed for $arch"
    owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$owner" ] || owner=$(dpkg -S "$(realpath "$path")" | head -n 1 | cut -d: -f1)
    owner_arch=$(dpkg-query -W -f='${Architecture}' "$owner:$arch" 2>/dev/null) || fail "$lib: $owner is not installed for $arch"
    [ "$owner_arch" = "$arch" ] || fail "$lib: $owner is $owner_arch"
    sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qxF "$owner" \
        || fail "needs $lib ($owner) but does not depend on it: $depends"
done
echo "package check: $(basename "$deb"): $machine, depends on $(wc -w <<<"$needed") libraries' packages"
