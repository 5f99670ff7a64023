#!/usr/bin/env bash
# Builds and runs the whole test suite: the style checks (clang-format and
# clang-tidy), a normal build (GCC) and an AddressSanitizer + UndefinedBehaviorSanitizer
# build (clang, which builds the fuzzers too), each under its own X server (Xvfb)
# for the tests that need real windows, and a short run of every fuzzer (beside
# clang-tidy). Warnings are errors in every build here.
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

# Each build's tests under an X server of their own, for the ones that need real
# windows (-dpi 96: the layouts are in pixels at 96 dpi), as many at once as there
# are cores.
export CTEST_PARALLEL_LEVEL=$(nproc)
# A second run (another clone, a branch) compiles only what changed.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
run_suite() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" cmake --workflow --preset "$1"
}

stage "normal build (GCC) and its tests"
run_suite test

# The fuzzers are built here too: the code is compiled once for both.
stage "sanitizer build (clang, ASan + UBSan, with the fuzzers) and its tests"
run_suite asan

# A fuzzer runs for a fixed time on one core: clang-tidy takes the rest of the
# machine meanwhile, so the two together take about as long as clang-tidy alone.
stage "clang-tidy, and the fuzzers beside it (short run each)"
fuzz_log=build/asan/fuzz.log
tests/fuzz/run.sh build/asan "${FUZZ_SECONDS:-30}" >"$fuzz_log" 2>&1 &
fuzzers=$!
tidy_status=0
scripts/tidy.sh build/test || tidy_status=$?
fuzz_status=0
wait "$fuzzers" || fuzz_status=$?
grep -E '^(==|stat::number_of_executed_units)' "$fuzz_log" || true
if [[ $fuzz_status -ne 0 ]]; then
    tail -n 60 "$fuzz_log"
    echo "fuzzers: a fuzzer failed (its findings are in build/asan/fuzz-findings)" >&2
    exit 1
fi
[[ $tidy_status -eq 0 ]] || exit "$tidy_status"
stage ""
echo "All tests passed in $((SECONDS - started)) s."
