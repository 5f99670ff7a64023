#!/usr/bin/env bash
# The picking screen's figures, each against its baseline in the same run:
#   StartToShown / DataLoad       "Start" to the painted screen vs. the data layer's load alone
#   Tick, TickAndPaint            one mosaic tick, without and with painting its tiles,
#                                 beside 30 labels recoloured through their palettes
#   idle CPU                      the idle screen with a full blend, real window under Xvfb, 20 s
# Usage: bench/choice/run.sh   (builds with the "bench" preset into build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_choice choice_idle_probe >/dev/null
bin=$build/bench/choice

json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bin/bench_choice" --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ns(name, kind="real_time"):
    b = runs[name]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b[kind] * scale
load, shown = ns("BM_DataLoad"), ns("BM_StartToShown")
cpu = ns("BM_StartToShown", "cpu_time") / ns("BM_DataLoad", "cpu_time")
print(f"StartToShown / DataLoad = {shown / load:.2f} wall, {cpu:.2f} CPU  ({shown / 1e6:.1f} ms vs {load / 1e6:.1f} ms)")
tick, painted, baseline = ns("BM_Tick"), ns("BM_TickAndPaint"), ns("BM_PaletteTiles")
print(f"Tick = {tick / 1e3:.1f} us, TickAndPaint = {painted / 1e3:.1f} us "
      f"(palette baseline {baseline / 1e3:.1f} us, TickAndPaint / baseline = {painted / baseline:.2f})")
PY

idle() {  # under the X server: CPU share of the probe over 20 s, after it settled
    "$bin/choice_idle_probe" 30 >"$1" &
    local pid=$! waited=0
    # A probe that died, or never got ready within a minute, ends the run.
    until grep -q ready "$1" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null || ((waited++ > 600)); then
            echo "idle probe did not get ready" >&2
            kill "$pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    sleep 2
    local hz t0 t1
    hz=$(getconf CLK_TCK)
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 20
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    wait "$pid"
    awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN {printf "idle CPU over 20 s = %.2f %% of one core\n", (b - a) / hz / 20 * 100}'
}
out=$(mktemp)
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c "$(declare -f idle); bin=$bin; idle $out"
rm -f "$out"
