#!/usr/bin/env bash
# Builds and runs the data benchmarks once, each operation beside its floor, and
# prints the ratios.
#   bench/data/run.sh [benchmark options...]   (builds with the "bench" preset into build/bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_data >/dev/null
out="$build/bench_data.json"
# The data files go under the build folder: /tmp may be a RAM disk, where a sync
# costs nothing. Repetitions are interleaved at random: on a shared machine an
# operation and its floor then meet the same load.
TMPDIR=$(cd "$build" && pwd) "$build/bench/data/bench_data" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 "$here/ratios.py" "$out"
