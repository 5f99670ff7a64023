#!/usr/bin/env bash
# Runs the data benchmarks once, each operation beside its floor, and prints the ratios.
#   bench/data/run.sh [<release build dir with -DBLEND_BENCH=ON>] [benchmark options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/bench}
shift || true
out="$build/bench_data.json"
"$build/bench/data/bench_data" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 "$here/ratios.py" "$out"
