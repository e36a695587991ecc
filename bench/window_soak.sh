#!/usr/bin/env bash
# A long session in the desktop window under Xvfb, with the window's resident memory sampled:
# the monkey plays EVENTS script lines headless, the session is turned into scripted window
# input (the Java side's callbacks and settings left out: the window has no such input), and
# the window plays it back through its own event loop as fast as it can draw (SDL_Delay is
# made a no-op for this process only, so 200,000 events do not take an hour).
#
#   bench/window_soak.sh TRIMORA MONKEY ASSET_DIR [EVENTS [SEED [OUT_DIR]]]
#   e.g. bench/window_soak.sh build/release/platform/trimora \
#            build/release/platform/monkey/trimora_monkey build/release/baked 200000
# Prints the resident memory (first, largest and last sample, and its growth over the second
# half of the run) and the size of the records in the final dump with the counts of the
# entries they let go. OUT_DIR keeps the samples, the window's events and the dump.
# SOAK_SESSION=FILE plays that runner script instead of a new monkey session.
set -euo pipefail
trimora=$(realpath "$1") monkey=$(realpath "$2") assets=$(realpath "$3")
events=${4:-200000} seed=${5:-7}
work=${6:-$(mktemp -d)}
mkdir -p "$work"
work=$(realpath "$work")

if [ -n "${SOAK_SESSION:-}" ]; then
    session=$(realpath "$SOAK_SESSION")
else
    echo "== the monkey plays $events events (seed $seed)"
    rm -rf "$work/sessions"
    "$monkey" --seed "$seed" --events "$events" --keep --out "$work/sessions" --assets "$assets" > "$work/monkey.log" 2>&1
    session="$work/sessions/monkey-seed-$seed.txt"
fi

# Runner lines to window input: one event, then one frame, so the window's queue never merges
# two moves the runner delivered apart.
awk '
    function frames(n) { if (n > 0) print "frames " n }
    $1 == "wait" { frames(int($2 * 60 + 0.5)); next }
    $1 == "frames" { frames($2); next }
    $1 == "tap" || $1 == "down" || $1 == "move" || $1 == "up" { print $1, $2, $3; frames(1); next }
    $1 == "cancel" { print "up", $2, $3; frames(1); next }
    $1 == "drag" {
        steps = NF >= 6 ? $6 : 10
        print "down", $2, $3; frames(1)
        for (i = 1; i <= steps; i++) { print "move", $2 + ($4 - $2) * i / steps, $3 + ($5 - $3) * i / steps; frames(1) }
        print "up", $4, $5; frames(1); next
    }
    $1 == "touch" {
        phase = $2 == "began" ? "down" : $2 == "moved" ? "move" : "up"
        for (i = 3; i + 2 <= NF; i += 3) print "finger", phase, $i, $(i + 1), $(i + 2)
        frames(1); next
    }
    $1 == "back" { print "key escape"; frames(1); next }
    $1 == "save" { print "key ctrl+s"; frames(1); next }
    $1 == "pause" { print "focus lost"; frames(1); next }
    $1 == "resume" { print "focus gained"; frames(1); next }
    END { print "frames 2"; print "quit" }
' "$session" > "$work/window-events.txt"
delivered=$(grep -cvE '^(frames|quit)' "$work/window-events.txt")

# Frames as fast as the window draws them.
cat > "$work/nodelay.c" <<'EOF'
void SDL_Delay(unsigned int ms) { (void)ms; }
EOF
"${CC:-cc}" -shared -fPIC -O2 -o "$work/nodelay.so" "$work/nodelay.c"

echo "== the window plays $delivered window events"
start=$(date +%s)
# The pictures the session keeps go to its own home, and are cleared as it runs.
mkdir -p "$work/home/Pictures"
HOME="$work/home" XDG_PICTURES_DIR="$work/home/Pictures" \
    SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/nodelay.so" xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$trimora" --assets "$assets" --data "$work/data/" --size 384x512 --scale 1 \
    --events "$work/window-events.txt" --dump-at-exit "$work/dump.json" > /dev/null 2> "$work/window.err" &
runner=$!
pid=""
for _ in $(seq 100); do
    pid=$(pgrep -P "$runner" -f "$trimora" || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the window did not start"; tail "$work/window.err"; exit 1; }
: > "$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(( $(date +%s) - start )) $rss" >> "$work/rss.txt"
    find "$work/home/Pictures" -name 'Trimora_*.png' -delete 2>/dev/null || true
    sleep 2
done
wait "$runner" || { echo "the window failed"; tail "$work/window.err"; exit 1; }
echo "== $(( $(date +%s) - start )) s"

awk '
    { t[NR] = $1; r[NR] = $2; if ($2 > max) max = $2 }
    END {
        if (NR == 0) { print "no samples"; exit }
        h = int(NR / 2) + 1; m = 0
        for (i = h; i <= NR; i++) { m++; sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i] }
        slope = (m > 1 && m * sxx - sx * sx != 0) ? (m * sxy - sx * sy) / (m * sxx - sx * sx) : 0
        printf "resident kB: first %d, largest %d, last %d (%d samples); second half %+.1f kB per minute\n",
               r[1], max, r[NR], NR, slope * 60
    }' "$work/rss.txt"
node -e '
    const d = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const show = (name, list, dropped) =>
        console.log(`${name}: ${list.length} kept, ${dropped === undefined ? "no count (every entry kept)" : dropped + " let go"}`);
    console.log(`scene ${d.scene}, frame ${d.frame}`);
    show("log", d.log, d.logDropped);
    show("effects", d.audio.effects, d.audio.effectsDropped);
    show("java", d.java, d.javaDropped);
' "$work/dump.json"
