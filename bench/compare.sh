#!/usr/bin/env bash
# Times two builds' benchmarks in one run, taking turns, and prints each figure before and
# after with its change. For a change that should cost nothing (a new structure, say):
#   bash bench/compare.sh BEFORE_BUILD AFTER_BUILD [PROGRAM ...]
# Each BUILD is a build folder configured with -DTRIMORA_BENCH=ON and built. The programs
# default to the render, touch-move, grooming (every tool), play-area and drawing benchmarks;
# render_bench is limited to our own rasterizer. TRIMORA_BENCH_ROUNDS turns (default 3), each
# with 3 repetitions; the figure is the median of all of them. A line is marked when the after
# figure is more than 5 % slower.
set -euo pipefail
before=${1:?usage: compare.sh BEFORE_BUILD AFTER_BUILD [PROGRAM ...]}
after=${2:?usage: compare.sh BEFORE_BUILD AFTER_BUILD [PROGRAM ...]}
shift 2
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(render_bench touch_move_bench grooming_bench play_area_bench design_bench)
rounds=${TRIMORA_BENCH_ROUNDS:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for p in "${programs[@]}"; do
    for b in "$before" "$after"; do
        [ -x "$b/bench/$p" ] || { echo "compare: $b/bench/$p is missing: build it with -DTRIMORA_BENCH=ON" >&2; exit 2; }
    done
done
for ((round = 1; round <= rounds; round++)); do
    for p in "${programs[@]}"; do
        filter=()
        [ "$p" = render_bench ] && filter=(--benchmark_filter='^trimora')
        # Take turns, and swap who goes first each round, so that drift falls on both alike.
        order=(before after)
        (( round % 2 == 0 )) && order=(after before)
        for side in "${order[@]}"; do
            build=$before
            [ "$side" = after ] && build=$after
            "$build/bench/$p" "${filter[@]}" --benchmark_repetitions=3 --benchmark_format=json \
                --benchmark_out="$out/$side-$p-$round.json" --benchmark_out_format=json >/dev/null 2>&1
        done
    done
    echo "compare: round $round of $rounds done" >&2
done
python3 "$(dirname "$0")/compare_results.py" "$out"
