#!/usr/bin/env bash
# Builds and runs every test: a release build with the window, a sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer), the JNI build with its JVM test, and the
# browser version with its test in Chromium; and the arm64 build under qemu (scripts/test-arm64.sh).
# Works on a fresh Debian machine: it installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/bootstrap.sh

run_config() {
    local dir=$1; shift
    local filter=$1; shift
    echo "== $dir: configure $*"
    cmake -S "$root" -B "$root/build/$dir" -G Ninja "$@" >/dev/null
    echo "== $dir: build"
    cmake --build "$root/build/$dir" -j "$jobs"
    echo "== $dir: test"
    (cd "$root/build/$dir" && ctest --output-on-failure -j "$jobs" $filter)
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy

run_config release "" -DCMAKE_BUILD_TYPE=Release -DTRIMORA_WINDOW=ON
run_config sanitize "" -DCMAKE_BUILD_TYPE=Debug -DTRIMORA_SANITIZE=ON -DTRIMORA_WINDOW=OFF
run_config jni "-L jni" -DCMAKE_BUILD_TYPE=Debug -DTRIMORA_JNI=ON -DTRIMORA_WINDOW=OFF

# The fuzz targets under libFuzzer replay their saved inputs (the other configurations replay
# them without libFuzzer); long runs: scripts/fuzz.sh.
fuzz_targets=(fuzz_image fuzz_particle_plist fuzz_settings fuzz_script fuzz_native_callbacks)
echo "== fuzz: configure and build (clang, libFuzzer)"
cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTRIMORA_FUZZ=ON -DTRIMORA_WINDOW=OFF -DTRIMORA_TESTS=OFF >/dev/null
cmake --build "$root/build/fuzz" -j "$jobs" --target "${fuzz_targets[@]}"
for t in "${fuzz_targets[@]}"; do
    echo "== fuzz: $t regression inputs"
    "$root/build/fuzz/fuzz/$t" -runs=0 "$root/tests/fixtures/fuzz/$t" 2>&1 | tail -1
done
# The game built for arm64 and tested under qemu, and the corpus played on both architectures.
echo "== arm64: cross build, tests under qemu, the corpus on both"
JOBS=$jobs bash scripts/test-arm64.sh "$root/build/release"
# The browser version (WebAssembly) in headless Chromium, checked against the release build's
# headless runner; then the page as a tablet app (install, offline, pictures, storage).
echo "== web: build"
TRIMORA_JOBS=$jobs bash scripts/web.sh --build-only
echo "== web: test in Chromium"
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
TRIMORA_SITE="$root/build/web/site" TRIMORA_BIN="$root/build/release/platform/trimora" \
    TRIMORA_WEB_OUT="$root/build/web/test" NODE_PATH="$root/tests/web/node_modules" \
    node --test --test-reporter=tap --test-concurrency=1 tests/web/browser_test.mjs tests/web/render_test.mjs \
        tests/web/app_test.mjs tests/web/first_visit_test.mjs
TRIMORA_ASSETS="$root/build/release/baked" NODE_PATH="$root/tests/web/node_modules" \
    node --test --test-reporter=tap tests/web/sound_test.mjs
echo "== all tests passed"
