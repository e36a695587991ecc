#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer + UBSan) in build/fuzz and
# runs each for a while, two at a time, with corpora seeded from the baked assets, the
# project's scripts and the saved regression inputs.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 600 s, every target)
# A crash lands in build/fuzz/crashes/TARGET/; copy it to tests/fixtures/fuzz/TARGET/ once
# fixed, so every later test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_image fuzz_particle_plist fuzz_settings fuzz_script fuzz_native_callbacks)
build=$root/build/fuzz

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTRIMORA_FUZZ=ON -DTRIMORA_WINDOW=OFF -DTRIMORA_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 --target "${targets[@]}"

seed() {
    local target=$1 corpus=$build/corpus/$1
    mkdir -p "$corpus"
    cp -n "$root/tests/fixtures/fuzz/$target/"* "$corpus/" 2>/dev/null || true
    case $target in
        fuzz_image) cp -n "$build"/baked/*.png "$build"/baked/*.jpeg "$corpus/" ;;
        fuzz_particle_plist) cp -n "$build"/baked/*.plist "$root"/tests/fixtures/particles/*.plist "$corpus/" ;;
        fuzz_script) cp -n "$root"/scripts/*.txt "$root"/tests/scripts/*.txt "$corpus/" ;;
        fuzz_settings) printf '{"Scale_Ratio": {"type": "float", "value": 1.0}}' > "$corpus/launch.json" ;;
        fuzz_native_callbacks) printf '\x80 90' > "$corpus/scale_90" ;;
    esac
}

run() {
    local target=$1
    seed "$target"
    mkdir -p "$build/crashes/$target"
    local dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "== $target: ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" "${dict[@]}" \
        "$build/corpus/$target" > "$build/$target.log" 2>&1 \
        && echo "== $target: no crash ($(grep -E 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') runs)" \
        || { echo "== $target: FAILED, see $build/$target.log"; return 1; }
}

status=0
# Two at a time: the machine is shared.
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    for t in "${targets[@]:i:2}"; do run "$t" & pids+=($!); done
    for p in "${pids[@]}"; do wait "$p" || status=1; done
done
exit $status
