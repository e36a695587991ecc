#!/usr/bin/env bash
# Copies of the game killed (SIGKILL) while they keep pictures and throw them into the trash,
# two at a time on one shared data folder, until KILLS kills have landed; after each round
# every picture kept is accounted for (in the pictures folder or in the trash with its info),
# no file is torn, and the settings are whole (scripts/kill_soak_check.py).
#   bash scripts/kill-soak.sh [KILLS] [BUILD]      (default 100 build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kills=${1:-100}
build=${2:-build/release}
game=$root/$build/platform/trimora
work=$root/build/kill-soak
rm -rf "$work"
mkdir -p "$work/data" "$work/logs"

# From the main menu into the salon, a beard cut, the paint page; eight pictures kept; back to
# the menu, the album, the newest picture opened and five held bins (three of the eight stay,
# so the album is not emptied and BACK closes the picture, then the album).
{
    sed -n '/^tap 177 90$/,/^tap 75 737$/p' tests/scripts/groom_paint_save.txt | grep -v '^#'
    printf 'wait 1\n'
    for _ in 1 2 3 4 5 6 7 8; do printf 'tap 680 880\nwait 0.1\n'; done
    printf 'back\nwait 1\nback\nwait 1\ntap 280 890\nwait 0.3\ntap 116 737\nwait 0.2\n'
    for _ in 1 2 3 4 5; do printf 'down 680 80\nwait 2.1\nup 680 80\nwait 0.2\n'; done
    printf 'back\nwait 0.3\nback\nwait 1\n'
} > "$work/cycle.txt"
printf 'tap 398 177\nwait 1\n' > "$work/script.txt"
cat "$work/cycle.txt" "$work/cycle.txt" "$work/cycle.txt" >> "$work/script.txt"

landed=0 rounds=0 finished=0 failed=0
start=$(date +%s)
while (( landed < kills )); do
    rounds=$((rounds + 1))
    pids=()
    for copy in 1 2; do
        "$game" --headless --script "$work/script.txt" --data "$work/data" --log \
            > /dev/null 2> "$work/logs/round-$rounds-$copy.log" &
        pids+=($!)
    done
    # Somewhere in the keeps and the throws.
    sleep "$(awk -v seed="$rounds" 'BEGIN { srand(seed); printf "%.2f", 0.3 + rand() * 5.5 }')"
    for pid in "${pids[@]}"; do
        if kill -KILL "$pid" 2>/dev/null; then landed=$((landed + 1)); fi
    done
    for pid in "${pids[@]}"; do
        status=0
        wait "$pid" 2>/dev/null || status=$?
        (( status == 0 )) && finished=$((finished + 1))
        (( status != 0 && status != 137 )) && { echo "round $rounds: a copy exited $status"; failed=1; }
    done
    if ! figures=$(python3 scripts/kill_soak_check.py "$work/data" "$work/logs"/*.log); then
        echo "round $rounds: $figures"
        failed=1
        break
    fi
done
echo "== kill soak: $landed kills in $rounds rounds ($finished copies ran to the end), $(( $(date +%s) - start ))s"
echo "== $figures"
exit "$failed"
