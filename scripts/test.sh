#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build, each under its own X server (Xvfb) for the
# tests that need real windows; then a short run of every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh --tests

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
    # -dpi 96: the layouts are in pixels at 96 dpi.
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== normal build"
run_suite build/test -DCMAKE_BUILD_TYPE=Debug

echo "== sanitizer build (ASan + UBSan)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DBLEND_SANITIZE=ON
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if [[ -f tests/fuzz/CMakeLists.txt ]]; then
    echo "== fuzzers (short run each)"
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DBLEND_FUZZ=ON -DBLEND_TESTS=OFF >/dev/null
    cmake --build build/fuzz
    tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-30}"
fi
echo "All tests passed."
