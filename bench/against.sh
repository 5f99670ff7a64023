#!/usr/bin/env bash
# The data benchmarks of this tree beside those of an earlier commit, in one run:
# both are built with the "bench" preset (the earlier one in a worktree under
# build/against), then run in turns, each a few times, and every benchmark's
# median CPU time is printed with its ratio to the earlier one's.
#   bench/against.sh REV [rounds] [benchmark filter]
# A ratio above 1 is slower than at REV. The two programs take turns so that a
# shared machine's load falls on both alike, and each goes first in turn.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
rev=${1:?usage: bench/against.sh REV [rounds] [filter]}
rounds=${2:-3}
filter=${3:-.}
base=build/against/$(git rev-parse --short "$rev")
if [[ ! -d "$base" ]]; then
    git worktree add --detach -q "$base" "$rev"
fi
for tree in . "$base"; do
    (cd "$tree" && cmake --preset bench >/dev/null && cmake --build --preset bench --target bench_data >/dev/null)
done
out=$(mktemp -d)
for ((round = 1; round <= rounds; ++round)); do
    # Each goes first in every other round: the first run after a pause is not
    # always the first run's equal.
    sides=(new old)
    ((round % 2 == 0)) && sides=(old new)
    for side in "${sides[@]}"; do
        tree=.
        [[ $side == old ]] && tree=$base
        # The data files go under the build folder: /tmp may be a RAM disk.
        TMPDIR=$(cd "$tree/build/bench" && pwd) "$tree/build/bench/bench/data/bench_data" \
            --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
            --benchmark_out="$out/$side-$round.json" --benchmark_out_format=json >/dev/null
    done
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
times = {"new": {}, "old": {}}
for side in times:
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{out}/{side}-{r}.json"))["benchmarks"]:
            if b.get("aggregate_name") == "median":
                times[side].setdefault(b["run_name"], []).append(b["cpu_time"])
print(f"{'benchmark':58} {'earlier':>10} {'now':>10} {'now/earlier':>11}")
for name in times["old"]:
    if name in times["new"]:
        old = statistics.median(times["old"][name])
        new = statistics.median(times["new"][name])
        print(f"{name:58} {old:10.3g} {new:10.3g} {new / old:11.2f}")
PY
rm -rf "$out"
