#!/usr/bin/env bash
# The desktop window's CPU use on a still screen, under Xvfb: the game is walked to a scene by
# scripted window input, left alone, and the process's CPU time is read over 30 seconds.
#
#   bench/window_cpu.sh TRIMORA ASSET_DIR [WINDOW_SIZE [SCALE]]
# Prints the share of one core used over the 30 s, for the drawing scene with no finger
# down and for the salon with only its face timer running.
set -euo pipefail
trimora=$1 assets=$2 size=${3:-768x1024} scale=${4:-}
scale_option=()
[ -n "$scale" ] && scale_option=(--scale "$scale")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# Frames from launch to the salon of the character in the middle (as in the demo script).
to_salon="frames 30
tap 398 177
frames 150
tap 175 90
frames 30
tap 384 512
frames 90"

measure() {
    local name=$1 walk=$2 walk_frames=$3
    printf '%s\nframes %d\nquit\n' "$walk" $(( (35 + 5) * 60 )) > "$work/$name.txt"
    xvfb-run -a -s "-screen 0 2200x2200x24" \
        "$trimora" --assets "$assets" --data "$work/data-$name/" --size "$size" "${scale_option[@]}" --events "$work/$name.txt" \
        --dump-at-exit "$work/$name.json" \
        > "$work/$name.log" 2>&1 &
    local runner=$!
    # The game's own process, below xvfb-run.
    local pid=""
    for _ in $(seq 50); do
        pid=$(pgrep -P "$runner" -f "$trimora" || true)
        [ -n "$pid" ] && break
        sleep 0.2
    done
    [ -n "$pid" ] || { echo "$name: the window did not start"; cat "$work/$name.log"; return 1; }
    # The walk, and the images it loads (those of scale 2 take several seconds), before the count.
    sleep $(( walk_frames / 60 + 10 ))
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 30
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    wait "$runner" || { echo "$name: the window failed"; cat "$work/$name.log"; return 1; }
    local scene
    scene=$(grep -m1 '"scene"' "$work/$name.json" | tr -d ' ,')
    awk -v n="$name ($scene)" -v d=$(( after - before )) -v t="$ticks" -v s="$size" -v k="${scale:-auto}" \
        'BEGIN { printf "%s (window %s, scale %s): %.1f %% of one core over 30 s\n", n, s, k, 100 * d / t / 30 }'
}

measure salon "$to_salon" 300
# The paint button turns the page into the drawing scene.
measure drawing "$to_salon
tap 75 737
frames 90" 390
