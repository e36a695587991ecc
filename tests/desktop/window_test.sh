#!/usr/bin/env bash
# The game's window under Xvfb: it opens, answers a scripted click, shows the frame
# letterboxed (the screenshots are checked and kept in WORKDIR), and its --record replays
# headless to the same dump.
#
#   window_test.sh WINDOW_DRIVER TRIMORA SHOT_CHECK DUMP_COMPARE ASSET_DIR WORKDIR
set -euo pipefail
driver=$1 trimora=$2 shot_check=$3 dump_compare=$4 assets=$5 work=$6

rm -rf "$work"
mkdir -p "$work"
data="$work/data/"

cat > "$work/events.txt" <<EVENTS
frames 30
screenshot $work/boot.png
# the splash's play button, then the main menu
tap 398 177
frames 60
screenshot $work/menu.png
# two fingers pinching in the middle of the screen
finger down 1 300 600
frames 2
finger down 2 460 600
frames 2
finger move 1 320 600
finger move 2 440 600
frames 2
finger up 1 320 600
finger up 2 440 600
frames 5
# the mouse wheel: a pinch around the pointer
wheel 300 600 1
frames 5
key escape
frames 3
# the save shortcut: the main menu has nothing to save, but the record keeps the key
key ctrl+s
frames 3
focus lost
frames 10
focus gained
frames 3
resize 900 600
frames 20
screenshot $work/final.png
frames 1
quit
EVENTS

# First the window, recording.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$driver" --assets "$assets" --data "$data" --size 600x700 \
    --events "$work/events.txt" --record "$work/session.txt" --dump-at-exit "$work/window_dump.json" \
    > "$work/window.log" 2>&1 || { echo "the window failed:"; cat "$work/window.log"; exit 1; }

fail() { echo "window test: $*"; exit 1; }

grep -q '"scene": "HelloWorld"' "$work/window_dump.json" || fail "the click on the splash's play button was not answered"
for line in '^down 398 177$' '^up 398 177$' '^touch began 0 300 600$' '^touch moved 0 320 600 1 440 600$' \
            '^touch ended 0 320 600$' '^touch moved 0 300 600 1 350 600$' '^back$' '^save$' '^pause$' '^resume$' '^dump -$'; do
    grep -q "$line" "$work/session.txt" || fail "the record has no line matching $line"
done

# A washing round with the mouse in the salon: the record of it replays headless to the same
# state, bubbles, drops and all.
wash="$work/wash"
mkdir -p "$wash"
cat > "$wash/events.txt" <<EVENTS
frames 30
tap 398 177
frames 60
tap 177 90
frames 30
# the character on show, then the sponge dragged over the beard (a frame between moves, as a
# hand gives them)
tap 384 600
frames 20
down 419 95
frames 2
move 300 480
frames 2
move 380 430
frames 2
move 460 380
frames 2
move 520 330
frames 2
move 420 280
frames 2
move 300 250
frames 2
up 300 250
frames 10
# the shower over the beard: the bubbles shrink and water drops appear
down 590 151
frames 2
move 420 420
frames 2
move 360 360
frames 2
up 360 360
frames 10
screenshot $wash/window.png
frames 1
quit
EVENTS
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$driver" --assets "$assets" --data "$wash/data/" --size 600x700 \
    --events "$wash/events.txt" --record "$wash/session.txt" --dump-at-exit "$wash/window_dump.json" \
    > "$wash/window.log" 2>&1 || { echo "the washing window failed:"; cat "$wash/window.log"; exit 1; }
grep -q '"scene": "playarea_charcater1"' "$wash/window_dump.json" || fail "the mouse did not open the salon"
grep -q '"bubbleFadeTicks": [1-9]' "$wash/window_dump.json" || fail "the shower dragged with the mouse did not rinse"
grep -q '^move ' "$wash/session.txt" || fail "the record has no drag"
rm -rf "$wash/data/"
mkdir -p "$wash/data/"
"$trimora" --headless --script "$wash/session.txt" --assets "$assets" --data "$wash/data/" > "$wash/replay_dump.json"
"$dump_compare" "$wash/window_dump.json" "$wash/replay_dump.json"

# The screenshots: window-sized, black bars, the frame showing a picture.
"$shot_check" "$work/boot.png" 600 700
"$shot_check" "$work/menu.png" 600 700

# The record replays headless from the same (empty) data directory to the same state;
# the headless shot of that state is what the window showed last.
rm -rf "$data"
mkdir -p "$data"
sed "s|^dump -$|shot $work/replay_final.png\ndump -|" "$work/session.txt" > "$work/replay.txt"
"$trimora" --headless --script "$work/replay.txt" --assets "$assets" --data "$data" > "$work/replay_dump.json"
"$dump_compare" "$work/window_dump.json" "$work/replay_dump.json"
"$shot_check" "$work/final.png" 900 600 "$work/replay_final.png"
echo "window test: ok (screenshots in $work)"
