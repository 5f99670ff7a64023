#!/usr/bin/env bash
# Builds and runs the whole test suite: the style checks (clang-format and
# clang-tidy), a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer
# build, each under its own X server (Xvfb) for the tests that need real windows;
# then a short run of every fuzzer. Warnings are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage_started=$SECONDS
stage_name=""
# Each stage's time when it ends, and the total at the end: what a newcomer waits for.
stage() {
    [[ -n "$stage_name" ]] && echo "-- $stage_name took $((SECONDS - stage_started)) s"
    stage_name=$1
    stage_started=$SECONDS
    [[ -n "$stage_name" ]] && echo "== $stage_name"
    return 0
}

stage "packages"
scripts/deps.sh --tests

stage "style"
scripts/format.sh --check

jobs=$(nproc)
run_suite() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    # -dpi 96: the layouts are in pixels at 96 dpi.
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
        ctest --preset "$preset" -j "$jobs"
}

stage "normal build"
run_suite test

stage "clang-tidy"
scripts/tidy.sh build/test

stage "sanitizer build (ASan + UBSan)"
run_suite asan

stage "fuzzers (short run each)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-30}"
stage ""
echo "All tests passed in $((SECONDS - started)) s."
