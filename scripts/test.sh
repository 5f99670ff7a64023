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

# The checks that only read the sources run beside the builds, at the lowest
# priority: they take the core that linking, configuring and the tests (which
# mostly wait on windows and files) leave idle, and never slow a test down.
# Each is stopped (by its process id) if the run ends early.
background=()
trap 'for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
mkdir -p build
# Starts a check in the background in a process group of its own, which the trap
# stops whole. Job control (set -m) makes the group: setsid would also make a new
# session, which the kernel's autogroup scheduling then shares the machine with
# equally, whatever its nice value.
beside() {
    local log=$1
    shift
    set -m
    nice -n 19 "$@" >"$log" 2>&1 &
    set +m
    background+=("$!")
}
beside build/format.log scripts/format.sh --check
format=$!
# Waits for a check started beside the builds; prints its log and fails when it did.
finish() {
    local name=$1 pid=$2 log=$3 started=$SECONDS status=0
    wait "$pid" || status=$?
    [[ $((SECONDS - started)) -gt 0 ]] && echo "-- waited $((SECONDS - started)) s for $name"
    if [[ $status -ne 0 ]]; then
        cat "$log" >&2
        exit "$status"
    fi
    tail -n 1 "$log"
}

# Each build's tests under an X server of their own, for the ones that need real
# windows (-dpi 96: the layouts are in pixels at 96 dpi), as many at once as there
# are cores.
export CTEST_PARALLEL_LEVEL=$(nproc)
run_suite() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" cmake --workflow --preset "$1"
}

stage "normal build (GCC) and its tests"
run_suite test
finish "the format check" "$format" build/format.log

# clang-tidy reads the normal build's sources (with the code moc generated there),
# beside the rest of the run.
beside build/tidy.log scripts/tidy.sh build/test
tidy=$!

# The fuzzers are built here too: the code is compiled once for both.
stage "sanitizer build (clang, ASan + UBSan, with the fuzzers) and its tests"
run_suite asan

# A fuzzer runs for a fixed time on one core, beside what is left of clang-tidy.
stage "fuzzers (a short run each), beside clang-tidy"
fuzz_log=build/asan/fuzz.log
if ! tests/fuzz/run.sh build/asan "${FUZZ_SECONDS:-30}" >"$fuzz_log" 2>&1; then
    tail -n 60 "$fuzz_log"
    echo "fuzzers: a fuzzer failed (its findings are in build/asan/fuzz-findings)" >&2
    exit 1
fi
grep -E '^(==|stat::number_of_executed_units)' "$fuzz_log" || true
finish "clang-tidy" "$tidy" build/tidy.log
stage ""
echo "All tests passed in $((SECONDS - started)) s."
