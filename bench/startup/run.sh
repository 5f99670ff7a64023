#!/usr/bin/env bash
# Start-up time and memory, side by side in one run (median of 10 each):
#   bare    a bare Qt window program of the same size, built the same way
#   cover   the program up to its cover being painted
#   picking the program, "Start" pressed on a 32,767-record catalogue, up to the
#           picking screen being painted
#   load    the picking screen's data loading alone, once in a fresh process
# Usage: bench/startup/run.sh [runs]   (needs xvfb-run; builds into build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/bench/bench/startup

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

if [[ "${1:-}" == --inner ]]; then  # under the X server: alternate the probes
    runs=$2 work=$3
    for ((i = 0; i < runs; i++)); do
        measure bare "$bin/bare_window"
        measure cover "$bin/cover_probe"
        measure picking "$bin/cover_probe" "$work"
        # Once per fresh process, like the screen's own first load.
        load=$(timeout 60 "$bin/catalogue_tool" load "$work" 1)
        echo "load $load 0 0"
    done
    exit 0
fi

runs=${1:-10}
cmake --preset bench >/dev/null
cmake --build --preset bench --target bare_window cover_probe catalogue_tool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/catalogue_tool" write "$work" 32767

xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" --inner "$runs" "$work" | awk '
    { t[$1] = t[$1] " " $2; m[$1] = m[$1] " " $3; s[$1] = s[$1] " " $4 }
    function median(list,    n, a, i, j, x) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        bare = median(t["bare"]); cover = median(t["cover"]); picking = median(t["picking"]); load = median(t["load"])
        start = median(s["picking"])
        printf "median wall ms: bare %.1f, cover %.1f, picking %.1f; Start to picking shown %.1f (wall difference picking - cover %.1f); data loading alone %.2f\n", bare, cover, picking, start, picking - cover, load
        printf "cover / bare start: %.2f x (limit 1.3)\n", cover / bare
        printf "Start to picking / data loading: %.2f x (limit 2)\n", start / load
        printf "Start to picking / bare start: %.2f x (limit 3)\n", start / bare
        printf "peak memory kB: bare %d, cover %d, picking %d; picking - bare %.1f MB (limit 30)\n", median(m["bare"]), median(m["cover"]), median(m["picking"]), (median(m["picking"]) - median(m["bare"])) / 1024
    }'
