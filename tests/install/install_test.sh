#!/usr/bin/env bash
# The game installed from a build tree (as the package installs it, under a prefix of its
# own): the program answers --version and --help, finds the installed assets without
# --assets, and plays the demo script from there with every image and sound found.
#
#   install_test.sh BUILD_DIR BINDIR WORKDIR   (BINDIR: the program's directory under the prefix)
set -euo pipefail
build=$1 bindir=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
game="$prefix/$bindir/trimora"
[ -x "$game" ] || fail "no program at $game"
for f in share/applications/trimora.desktop share/icons/hicolor/256x256/apps/trimora.png \
         share/man/man6/trimora.6.gz share/doc/trimora/copyright share/doc/trimora/changelog.gz \
         share/trimora/Camera_Save.png "share/trimora/Btn Press.mp3"; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
[ ! -e "$prefix/share/trimora/CMakeFiles" ] || fail "CMake's bookkeeping was installed with the assets"

"$game" --version | grep -qx 'trimora [0-9.]*' || fail "--version does not answer"
"$game" --help >"$work/help.txt" || fail "--help does not exit 0"
grep -qx "assets:   $(cd "$prefix/share/trimora" && pwd)/" "$work/help.txt" \
    || { cat "$work/help.txt"; fail "the installed game does not take its installed assets"; }
if "$game" --no-such-option 2>/dev/null; then fail "a bad option is not refused"; fi

mkdir -p "$work/run"
(cd "$work/run" && HOME="$work/home" "$game" --headless --script "$(dirname "$0")/../../scripts/demo.txt" \
    --data "$work/run/data" --log 2>"$work/run/log.txt") || { tail "$work/run/log.txt"; fail "the demo did not run"; }
if grep -E 'cannot (open|read|decode|find)|missing|placeholder' "$work/run/log.txt"; then
    fail "the installed game misses files"
fi
[ -s "$work/run/04_salon.png" ] || fail "the demo wrote no shots"
echo "install test: passed"
