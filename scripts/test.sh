#!/usr/bin/env bash
# Builds and runs the whole test suite: the style checks (clang-format and
# clang-tidy), a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer
# build, each under its own X server (Xvfb) for the tests that need real windows,
# and a short run of every fuzzer (beside clang-tidy). Warnings are errors in every
# build here.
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

stage "fuzzer build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# A fuzzer runs for a fixed time on one core: clang-tidy takes the rest of the
# machine meanwhile, so the two together take about as long as clang-tidy alone.
stage "clang-tidy, and the fuzzers beside it (short run each)"
fuzz_log=build/fuzz/run.log
tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-30}" >"$fuzz_log" 2>&1 &
fuzzers=$!
tidy_status=0
scripts/tidy.sh build/test || tidy_status=$?
fuzz_status=0
wait "$fuzzers" || fuzz_status=$?
grep -E '^(==|stat::number_of_executed_units)' "$fuzz_log" || true
if [[ $fuzz_status -ne 0 ]]; then
    tail -n 60 "$fuzz_log"
    echo "fuzzers: a fuzzer failed (its findings are in build/fuzz/fuzz-findings)" >&2
    exit 1
fi
[[ $tidy_status -eq 0 ]] || exit "$tidy_status"

stage "sanitizer build (ASan + UBSan)"
run_suite asan
stage ""
echo "All tests passed in $((SECONDS - started)) s."
