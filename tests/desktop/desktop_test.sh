#!/usr/bin/env bash
# The window as a desktop sees it, under Xvfb: quiet on a normal run, the debug log with
# --log only, its icon, a clear message and exit 1 without a display, and F11 / Alt+Enter switching to
# full screen at the screen's size (under a window manager, as a desktop has one) and back,
# kept for the next launch. The screenshots and window states are kept in WORKDIR.
#
#   desktop_test.sh TRIMORA SHOT_CHECK ASSET_DIR WORKDIR
set -euo pipefail
trimora=$1 shot_check=$2 assets=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "desktop test: $*"; exit 1; }
# The screen is tall enough for the full-screen frame to be drawn at two pixels per point.
screen="-screen 0 2048x1600x24"

# --- A normal run prints nothing; --log shows the debug log; no sound device: one line. ------
# Into the main menu and character selection, where the game writes debug lines.
cat >"$work/play.txt" <<EVENTS
frames 30
tap 398 177
frames 60
tap 177 90
frames 30
quit
EVENTS
xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy \
    "$trimora" --assets "$assets" --data "$work/quiet/" --size 600x700 --events "$work/play.txt" \
    >"$work/quiet.out" 2>"$work/quiet.err" || { cat "$work/quiet.err"; fail "the quiet run failed"; }
[ ! -s "$work/quiet.err" ] || { cat "$work/quiet.err"; fail "a normal window run wrote to standard error"; }
[ ! -s "$work/quiet.out" ] || { cat "$work/quiet.out"; fail "a normal window run wrote to standard output"; }

xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy \
    "$trimora" --assets "$assets" --data "$work/log/" --size 600x700 --events "$work/play.txt" --log \
    >/dev/null 2>"$work/log.err" || fail "the --log run failed"
grep -q '^\[GoogleAnalyticsJni\] called$' "$work/log.err" || { cat "$work/log.err"; fail "--log does not show the debug log"; }

# An audio driver that cannot open (as on a machine without a sound card): the one warning,
# none of the library's own lines.
xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=no-such-driver \
    "$trimora" --assets "$assets" --data "$work/nosound/" --size 600x700 --quit-after 30 \
    >/dev/null 2>"$work/nosound.err" || fail "the run without sound failed"
[ "$(wc -l <"$work/nosound.err")" -eq 1 ] && grep -q '^trimora: no audio (.*); the game plays silently$' "$work/nosound.err" \
    || { cat "$work/nosound.err"; fail "no sound device is not one clear line"; }

# --- The window's icon, as the task bar reads it ---------------------------------------------
# The game runs until the icon has been read (or a minute has gone, on a slow or emulated
# machine): it is stopped then, never before.
xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy bash -c '
    "$1" --assets "$2" --data "$3" --size 600x700 & game=$!
    deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ] && kill -0 $game 2>/dev/null; do
        xprop -name Trimora _NET_WM_ICON >"$4" 2>/dev/null && grep -q "Icon (" "$4" && break
        sleep 0.05
    done
    kill $game 2>/dev/null; wait $game; true' icon "$trimora" "$assets" "$work/icon/" "$work/icon.txt" || fail "the icon run failed"
grep -q "Icon (128 x 128)" "$work/icon.txt" || { head -3 "$work/icon.txt"; fail "the window sets no icon"; }

# --- No display ----------------------------------------------------------------------------
status=0
timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$trimora" --assets "$assets" --data "$work/nodisplay/" \
    >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
[ "$status" -eq 1 ] || fail "without a display the exit status is $status, not 1"
[ "$(cat "$work/nodisplay.err")" = "no display: set DISPLAY or WAYLAND_DISPLAY, or run headless with --headless --script FILE" ] \
    || { cat "$work/nodisplay.err"; fail "without a display the message is not the one expected"; }
[ ! -e "$work/nodisplay/window.conf" ] || fail "without a display the window settings were written"

# --- Full screen and back --------------------------------------------------------------------
cat >"$work/fullscreen.txt" <<EVENTS
frames 20
window-state $work/state0.json
frames 1
key f11
frames 40
window-state $work/state1.json
screenshot $work/fullscreen.png
frames 1
key alt+enter
frames 40
window-state $work/state2.json
screenshot $work/windowed.png
frames 1
key f11
frames 20
quit
EVENTS
cat >"$work/again.txt" <<EVENTS
frames 40
window-state $work/state3.json
screenshot $work/again.png
frames 1
quit
EVENTS
# Openbox claims the screen (setting _NET_SUPPORTING_WM_CHECK) before it manages windows, and a
# window asked for in between may never be shown: SDL then waits for it forever. The command
# given to --startup runs only once openbox manages windows, so the game starts after it.
run_with_window_manager() {
    rm -f "$work/wm-ready"
    xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy WM_READY="$work/wm-ready" WM_LOG="$work/openbox.log" bash -c '
        openbox --startup "$1" >>"$WM_LOG" 2>&1 & wm=$!
        shift
        for _ in $(seq 600); do
            if [ -e "$WM_READY" ] || ! kill -0 $wm 2>/dev/null; then break; fi
            sleep 0.05
        done
        if [ ! -e "$WM_READY" ]; then
            kill $wm 2>/dev/null; cat "$WM_LOG"; echo "openbox did not become ready"; exit 1
        fi
        timeout 60 "$@"; status=$?
        [ $status -ne 124 ] || echo "the game did not finish in 60 s"
        kill $wm; exit $status' window-manager "sh -c 'touch \"\$WM_READY\"'" "$@"
}
run_with_window_manager "$trimora" --assets "$assets" --data "$work/fs/" --size 600x700 --events "$work/fullscreen.txt" \
    >"$work/fs.log" 2>&1 || { cat "$work/fs.log"; fail "the full-screen run failed"; }
# The next launch starts full screen, as the last one ended.
run_with_window_manager "$trimora" --assets "$assets" --data "$work/fs/" --size 600x700 --events "$work/again.txt" \
    >"$work/again.log" 2>&1 || { cat "$work/again.log"; fail "the second launch failed"; }

expect() {  # FILE TEXT...: the window state holds every TEXT
    local file=$1; shift
    for text in "$@"; do grep -qF "$text" "$file" || { cat "$file"; fail "$(basename "$file") lacks $text"; }; done
}
expect "$work/state0.json" '"fullscreenDesktop": false' '"size": [600, 700]' '"scale": 1'
expect "$work/state1.json" '"fullscreenDesktop": true' '"size": [2048, 1600]' '"output": [2048, 1600]' '"frame": [424, 0, 1200, 1600]' '"scale": 2'
expect "$work/state2.json" '"fullscreenDesktop": false' '"size": [600, 700]' '"scale": 1'
expect "$work/state3.json" '"fullscreenDesktop": true' '"size": [2048, 1600]' '"scale": 2'
[ "$(cat "$work/fs/window.conf")" = "fullscreen=true" ] || fail "window.conf does not keep full screen"
if grep -q fullscreen "$work/fs/UserDefault.json" 2>/dev/null; then fail "the window's setting went into the game's settings"; fi
"$shot_check" "$work/fullscreen.png" 2048 1600
"$shot_check" "$work/windowed.png" 600 700
"$shot_check" "$work/again.png" 2048 1600
echo "desktop test: ok (screenshots in $work)"
