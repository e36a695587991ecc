#!/usr/bin/env bash
# The game installed from a build tree (as the packages install it, under a prefix of its
# own): the desktop entry and the AppStream metainfo pass their validators, the icon theme
# holds every size, the program answers --version and --help, finds the installed assets
# without --assets, and plays the demo script from there with every image and sound found.
#
#   install_test.sh BUILD_DIR BINDIR WORKDIR ICON_CHECK [EMULATOR]
# (BINDIR: the program's directory under the prefix; EMULATOR: what starts a program built for
# another architecture, e.g. qemu-aarch64-static)
set -euo pipefail
build=$1 bindir=$2 work=$3 icon_check=$4 emulator=${5:-}
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
game="$prefix/$bindir/trimora"
data="$prefix/share/games/trimora"
[ -x "$game" ] || fail "no program at $game"
# The installed program, started as this machine can.
run_game=("$game")
[ -z "$emulator" ] || run_game=("$emulator" "$game")
for f in share/applications/org.trimora.Trimora.desktop share/metainfo/org.trimora.Trimora.metainfo.xml \
         share/icons/hicolor/256x256/apps/trimora.png share/icons/hicolor/scalable/apps/trimora.svg \
         share/man/man6/trimora.6.gz share/doc/trimora/copyright share/doc/trimora/changelog.gz \
         share/doc/trimora-data/copyright share/doc/trimora-data/changelog.gz \
         share/games/trimora/Camera_Save.png "share/games/trimora/Btn Press.mp3"; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
[ ! -e "$data/CMakeFiles" ] || fail "CMake's bookkeeping was installed with the assets"
[ ! -e "$prefix/share/trimora" ] || fail "assets left in share/trimora (the data belongs in share/games/trimora)"

# What a software centre and a desktop read.
desktop-file-validate "$prefix/share/applications/org.trimora.Trimora.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.trimora.Trimora.metainfo.xml" >"$work/appstream.txt" 2>&1 \
    || { cat "$work/appstream.txt"; fail "the metainfo does not validate"; }
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream-tree.txt" 2>&1 \
    || { cat "$work/appstream-tree.txt"; fail "the metainfo and the desktop entry do not agree"; }
"$icon_check" "$prefix/share/icons/hicolor" || fail "the installed icons are wrong"

"${run_game[@]}" --version | grep -qx 'trimora [0-9.]*' || fail "--version does not answer"
"${run_game[@]}" --help >"$work/help.txt" || fail "--help does not exit 0"
grep -qx "assets:   $(cd "$data" && pwd)/" "$work/help.txt" \
    || { cat "$work/help.txt"; fail "the installed game does not take its installed assets"; }
status=0
"${run_game[@]}" --no-such-option 2>"$work/bad-option.txt" || status=$?
[ "$status" -eq 2 ] && grep -qx "trimora: unknown option '--no-such-option'" "$work/bad-option.txt" \
    || { cat "$work/bad-option.txt"; fail "a bad option is not refused with exit 2 and a message"; }

# The pictures folder a desktop names in user-dirs.dirs.
mkdir -p "$work/config"
printf '# written by xdg-user-dirs-update\nXDG_PICTURES_DIR="$HOME/Bilder"\n' >"$work/config/user-dirs.dirs"
env -u XDG_PICTURES_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/config" "${run_game[@]}" --help >"$work/help-bilder.txt"
grep -qx "pictures: $work/home/Bilder/Trimora/" "$work/help-bilder.txt" \
    || { cat "$work/help-bilder.txt"; fail "the pictures folder of user-dirs.dirs is not used"; }

# The manual page speaks of every option --help lists.
man_text=$(zcat "$prefix/share/man/man6/trimora.6.gz")
for option in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$man_text" || fail "the manual page does not document $option"
done
for section in FILES ENVIRONMENT EXAMPLES; do
    grep -q "^\.SH $section" <<<"$man_text" || fail "the manual page has no $section section"
done

mkdir -p "$work/run"
(cd "$work/run" && HOME="$work/home" "${run_game[@]}" --headless --script "$(dirname "$0")/../../scripts/demo.txt" \
    --data="$work/run/data" --log 2>"$work/run/log.txt") || { tail "$work/run/log.txt"; fail "the demo did not run"; }
if grep -E 'cannot (open|read|decode|find)|missing|placeholder' "$work/run/log.txt"; then
    fail "the installed game misses files"
fi
[ -s "$work/run/04_salon.png" ] || fail "the demo wrote no shots"
[ -f "$work/run/data/UserDefault.json" ] || fail "--data=DIR was not the data directory"
echo "install test: passed"
