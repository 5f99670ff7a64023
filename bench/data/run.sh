#!/usr/bin/env bash
# Runs the data benchmarks once, each operation beside its floor, and prints the ratios.
#   bench/data/run.sh [<release build dir with -DBLEND_BENCH=ON>] [benchmark options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/bench}
shift || true
out="$build/bench_data.json"
# The data files go under the build folder: /tmp may be a RAM disk, where a sync
# costs nothing. Repetitions are interleaved at random: on a shared machine an
# operation and its floor then meet the same load.
TMPDIR=$(cd "$build" && pwd) "$build/bench/data/bench_data" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 "$here/ratios.py" "$out"
