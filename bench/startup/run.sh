#!/usr/bin/env bash
# Start-up time and memory, side by side in one run (median of 10 each):
#   bare    a bare Qt window program of the same size, built the same way
#   cover   the program up to its cover being painted
#   picking the program, "Start" pressed on a catalogue of 32,767 records and on
#           one of 131,072, up to the picking screen being painted
#   load    the picking screen's data loading alone, once in a fresh process
#   floor   reading the same file's bytes and decoding them with the platform's
#           converter, once in a fresh process
# with the page faults of load and floor: in a fresh process most of a first
# load is faulting fresh memory in.
# Usage: bench/startup/run.sh [runs]   (needs xvfb-run; builds into build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/bench/bench/startup
sizes=(32767 131072)

measure() {  # <label> <probe...>: prints "<label> <wall ms> <peak kB> <ms from Start to the first paint, inside the process>"
    local label=$1 start end out
    shift
    # The X server tears the previous probe's window down after that process is
    # gone; without a pause the next probe would wait for it, whichever it is.
    sleep 0.5
    start=$(date +%s%N)
    # A probe that hangs or dies ends the run instead of skewing the figures.
    if ! out=$(timeout 60 "$@"); then
        echo "probe failed: $*" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo "$label $(( (end - start) / 1000000 )) $(awk '/^peak_kb/ {p = $2} /^start_to_shown_ms/ {s = $2} END {print p + 0, s + 0}' <<<"$out")"
}

once() {  # <label> load|floor <folder>: prints "<label> <ms> <page faults> 0"
    local out
    if ! out=$(timeout 60 "$bin/catalogue_tool" "$2" "$3" 1); then
        echo "probe failed: catalogue_tool $2 $3" >&2
        exit 1
    fi
    echo "$1 $out 0"
}

if [[ "${1:-}" == --inner ]]; then  # under the X server: alternate the probes
    runs=$2 work=$3
    for ((i = 0; i < runs; i++)); do
        measure bare "$bin/bare_window"
        measure cover "$bin/cover_probe"
        for size in "${sizes[@]}"; do
            measure "picking-$size" "$bin/cover_probe" "$work/$size"
            # Once per fresh process, like the screen's own first load, in turns
            # first: neither always follows the probe, whose memory the system
            # is still taking back.
            if ((i % 2 == 0)); then
                once "load-$size" load "$work/$size"
                once "floor-$size" floor "$work/$size"
            else
                once "floor-$size" floor "$work/$size"
                once "load-$size" load "$work/$size"
            fi
        done
    done
    exit 0
fi

runs=${1:-10}
cmake --preset bench >/dev/null
cmake --build --preset bench --target bare_window cover_probe catalogue_tool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
    "$bin/catalogue_tool" write "$work/$size" "$size"
done

xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" --inner "$runs" "$work" | awk -v sizes="${sizes[*]}" -f bench/startup/median.awk -f /dev/fd/3 3<<'EOF'
    { t[$1] = t[$1] " " $2; m[$1] = m[$1] " " $3; s[$1] = s[$1] " " $4 }
    END {
        bare = median(t["bare"]); cover = median(t["cover"])
        printf "median wall ms: bare %.1f, cover %.1f; cover / bare start: %.2f x (limit 1.3)\n", bare, cover, cover / bare
        printf "peak memory kB: bare %d, cover %d\n", median(m["bare"]), median(m["cover"])
        n = split(sizes, size, " ")
        for (i = 1; i <= n; i++) {
            k = size[i]; picking = median(t["picking-" k]); start = median(s["picking-" k])
            load = median(t["load-" k]); floor = median(t["floor-" k])
            printf "%d records: picking %.1f ms wall, Start to picking shown %.1f ms; data loading alone %.2f ms (%d page faults), its floor %.2f ms (%d page faults): %.2f x\n", \
                k, picking, start, load, median(m["load-" k]), floor, median(m["floor-" k]), load / floor
            limits = k == 32767 ? " (limits 2, 3 and 30 MB)" : ""
            printf "%d records: Start to picking / data loading: %.2f x; Start to picking / bare start: %.2f x; peak memory %d kB, %.1f MB above bare%s\n", \
                k, start / load, start / bare, median(m["picking-" k]), (median(m["picking-" k]) - median(m["bare"])) / 1024, limits
        }
    }
EOF
