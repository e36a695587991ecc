#!/usr/bin/env bash
# A corpus of the game's behaviour, to prove a change of structure changes nothing a player or
# a test can see: every runner script of tests/scripts/ and scripts/demo.txt at scale 1 and 2
# (each with its own shots and dumps, plus a dump and a shot at its end), and monkey sessions
# replayed the same way.
#   bash scripts/corpus.sh record DIR [BUILD]   make the corpus in DIR with BUILD's programs
#   bash scripts/corpus.sh check DIR [BUILD]    make it again in DIR.new (the monkey sessions
#                                               are DIR's own) and compare it with DIR
# BUILD is a build folder with the runner and the monkey (default build/release); a build for
# another architecture (scripts/test-arm64.sh) runs them under its emulator. The
# comparison is byte for byte, except for the folders a run was given and the dates in the
# names of kept pictures (scripts/corpus_compare.py). TRIMORA_CORPUS_SEEDS and
# TRIMORA_CORPUS_EVENTS set the monkey's share (default 20 seeds of 2,000 events).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-}
dir=${2:-}
build=$(realpath -m "${3:-build/release}")
seeds=${TRIMORA_CORPUS_SEEDS:-20}
events=${TRIMORA_CORPUS_EVENTS:-2000}
jobs=$(nproc 2>/dev/null || echo 2)
if [[ ( $mode != record && $mode != check ) || -z $dir ]]; then
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
bin=$build/platform/trimora
monkey=$build/platform/monkey/trimora_monkey
# Built for another architecture, the build has scripts that start them under its emulator.
if [ -d "$build/emulated" ]; then
    bin=$build/emulated/trimora
    monkey=$build/emulated/trimora_monkey
fi
for p in "$bin" "$monkey"; do
    [ -x "$p" ] || { echo "corpus: $p is missing: build $build first" >&2; exit 2; }
done
dir=$(realpath -m "$dir")

# The grooming round starts in a salon already open: the way in to character 2 comes first.
salon_prefix=$'tap 398 177\nwait 1\ntap 177 90\nwait 0.5\ntap 632 450\nwait 0.5\ntap 384 512\nwait 0.5\n'

# make OUT: every case of the corpus, one folder each (CASE-sSCALE/), run in parallel.
make_corpus() {
    local out=$1
    local scripts=$out/scripts
    rm -rf "$out"
    mkdir -p "$scripts"
    # Paths in logs and messages name this folder: the comparison sets it aside by this note.
    printf '%s\n' "$out" > "$out/corpus-folder"
    local f name
    for f in tests/scripts/*.txt scripts/demo.txt; do
        name=$(basename "$f" .txt)
        case $name in
            testapp_*) continue ;;  # drives the engine tests' own application, not the game
            grooming_round) { printf '%s' "$salon_prefix"; cat "$f"; } > "$scripts/$name.txt" ;;
            *) cp "$f" "$scripts/$name.txt" ;;
        esac
    done
    if [ "$mode" = record ] || [ "$out" = "$dir" ]; then
        "$monkey" --seeds "1-$seeds" --events "$events" --keep --out "$scripts" >/dev/null
    else
        cp "$dir"/scripts/monkey-seed-*.txt "$scripts/"
    fi
    for f in "$scripts"/*.txt; do
        for scale in 1 2; do printf '%s\0%s\0' "$f" "$scale"; done
    done | xargs -0 -n 2 -P "$jobs" bash -c '
        bin=$1; out=$2; script=$3; scale=$4
        case=$out/$(basename "$script" .txt)-s$scale
        mkdir -p "$case/data"
        { cat "$script"; printf "\ndump corpus-end.json\nshot corpus-end.png\n"; } > "$case/script.txt"
        (cd "$case" && "$bin" --headless --script script.txt --data "$case/data" --scale "$scale" \
            > stdout.txt 2> stderr.txt) || echo "$?" > "$case/exit-code"
    ' corpus-case "$bin" "$out"
}

if [ "$mode" = record ]; then
    make_corpus "$dir"
    echo "corpus: $(find "$dir" -name '*.png' | wc -l) shots and $(find "$dir" -name '*.json' | wc -l) dumps in $dir"
    echo "corpus: made with $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet || echo ' (with uncommitted changes)')"
else
    [ -d "$dir/scripts" ] || { echo "corpus: no corpus in $dir" >&2; exit 2; }
    make_corpus "$dir.new"
    python3 "$root/scripts/corpus_compare.py" "$dir" "$dir.new"
fi
