#!/usr/bin/env bash
# The long monkey run: SEEDS sessions of EVENTS script lines each, under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (an optimised build, build/soak), split over
# PROCS processes. Every 10,000 events each process samples the scene's node count, the
# texture cache's size and its resident memory; the summary gives the crashes, the sanitizer
# reports and how those samples grew.
#   bash scripts/soak.sh [SEEDS] [EVENTS] [PROCS] [ALBUM]   (default 200 5000 2: 1,000,000 events)
# With ALBUM, each session starts with that many pictures (and a file of each bad kind) in its
# pictures folder and holds a finger still now and then (the album's bin), and fails when a
# picture is neither in the folder nor in the trash at its end; the summary counts the pictures
# kept, thrown away and refused. The album soak: bash scripts/soak.sh 40 5000 4 12
# A failing seed's session script stays in build/soak/sessions/ and replays with
#   build/release/platform/trimora --headless --script build/soak/sessions/monkey-seed-N.txt --data EMPTY_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seeds=${1:-200}
events=${2:-5000}
procs=${3:-2}
album=${4:-}
albumArgs=()
[ -n "$album" ] && albumArgs=(--album "$album" --verbose)
build=$root/build/soak

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMORA_SANITIZE=ON \
    -DTRIMORA_WINDOW=OFF -DTRIMORA_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 --target trimora_monkey

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$build/sessions" "$build"/run-*.log "$build"/samples-*.txt
mkdir -p "$build/sessions"
start=$(date +%s)
pids=()
per=$(( (seeds + procs - 1) / procs ))
for ((p = 0; p < procs; ++p)); do
    first=$(( p * per + 1 )); last=$(( (p + 1) * per ))
    (( last > seeds )) && last=$seeds
    (( first > last )) && continue
    "$build/platform/monkey/trimora_monkey" --seeds "$first-$last" --events "$events" \
        --out "$build/sessions" --samples "$build/samples-$p.txt" --sample-every 10000 "${albumArgs[@]}" \
        > "$build/run-$p.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
seconds=$(( $(date +%s) - start ))

echo "== soak: $seeds seeds x $events events in $procs processes, ${seconds}s"
cat "$build"/run-*.log | grep -E "^trimora_monkey: [0-9]+ seeds" || true
reports=$(cat "$build"/run-*.log | grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" || true)
failed=$(cat "$build"/run-*.log | grep -cE "seed [0-9]+ FAILED" || true)
echo "== failed seeds: $failed; sanitizer reports: $reports"
grep -hE "seed [0-9]+ FAILED" "$build"/run-*.log || true
if [ -n "$album" ]; then
    cat "$build"/run-*.log | awk -F'pictures kept |, thrown away |, refused ' '/pictures kept/ {
        k += $2; t += $3; r += $4; s++; if ($3 > 0) d++ }
        END { printf "== album: %d sessions, %d with a picture thrown away; pictures kept %d, thrown away %d, refused %d\n", s, d, k, t, r }'
fi
# Growth: the first and last quarter of each process's samples, and a least-squares slope of
# the resident memory (kB per 100,000 events) over its second half, after warm-up.
for f in "$build"/samples-*.txt; do
    awk -v name="$(basename "$f")" '
        { e[NR] = $1; n[NR] = $2; t[NR] = $3; r[NR] = $4 }
        END {
            if (NR == 0) { print name ": no samples"; exit }
            q = int(NR / 4); if (q < 1) q = 1
            for (i = 1; i <= NR; i++) { if (n[i] > nmax) nmax = n[i]; if (t[i] > tmax) tmax = t[i] }
            for (i = 1; i <= q; i++) { r0 += r[i] } ; for (i = NR - q + 1; i <= NR; i++) { r1 += r[i] }
            h = int(NR / 2) + 1; m = 0
            for (i = h; i <= NR; i++) { m++; sx += e[i]; sy += r[i]; sxx += e[i] * e[i]; sxy += e[i] * r[i] }
            slope = (m > 1 && m * sxx - sx * sx != 0) ? (m * sxy - sx * sy) / (m * sxx - sx * sx) * 100000 : 0
            printf "%s: %d samples; nodes max %d; textures max %d; resident kB first quarter %.0f, last quarter %.0f; slope %.1f kB per 100k events\n",
                   name, NR, nmax, tmax, r0 / q, r1 / q, slope
        }' "$f"
done
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$failed" -eq 0 ]
