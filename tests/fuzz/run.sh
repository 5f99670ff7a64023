#!/usr/bin/env bash
# Runs every fuzzer of a build for the given number of seconds each.
#   tests/fuzz/run.sh <build dir> <seconds>
# New inputs go to <build dir>/fuzz-work, findings to <build dir>/fuzz-findings;
# the seed corpus in the repository is only read.
set -euo pipefail
build=${1:?usage: run.sh <build dir> <seconds>}
seconds=${2:?usage: run.sh <build dir> <seconds>}
here=$(cd "$(dirname "$0")" && pwd)

# Each fuzzer has its folder of seeds, named after it (the build takes the same list).
for corpus in "$here"/corpus/*/; do
    target=$(basename "$corpus")
    work="$build/fuzz-work/$target"
    findings="$build/fuzz-findings"
    mkdir -p "$work" "$findings"
    echo "== $target ($seconds s)"
    "$build/tests/fuzz/$target" "$work" "$here/corpus/$target" \
        -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/$target-" -print_final_stats=1
done
