#!/usr/bin/env bash
# Start-up under Wine: the Windows program up to its painted cover against a bare
# Qt window built the same way, and "Start" pressed on a catalogue of 131,072
# records up to the painted picking screen; alternated, median of each (one
# warm-up first, so Wine's own first start is in neither). With the Linux probes
# built (bench/startup/run.sh builds them), the Linux program's first Start on the
# same folder is measured beside it, in the same run.
# Run by "scripts/windows.sh startup", which builds the probes and sets up Wine.
#   bench/startup/run-wine.sh <folder with bare_window.exe, cover_probe.exe and catalogue_tool.exe> [runs]
set -euo pipefail
bin=$1
runs=${2:-10}
linux=$(cd "$(dirname "$0")/../.." && pwd)/build/bench/bench/startup
records=131072
source "$(dirname "$0")/../../tests/windows/wine-display.sh"
work=$(mktemp -d)
# An X server without a window manager makes Wine wait two seconds for a hidden
# window to be withdrawn (the cover, at Start): the figures run in a copy of the
# prefix whose windows Wine places itself, as a desktop's window manager would
# answer at once.
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
start_wine_display
trap 'wineserver -k 2>/dev/null || true; kill $wine_display_pid 2>/dev/null || true; rm -rf "$work"' EXIT
folder="Z:${work//\//\\}\\$records"
timeout 300 wine "$bin/catalogue_tool.exe" write "$folder" $records >/dev/null
timeout 300 wine "$bin/bare_window.exe" >/dev/null 2>&1 || true

time_of() {  # <label> <command...>: prints "<label> <wall ms> <ms from Start to the picking screen painted, inside the process>"
    local label=$1 start end out
    shift
    sleep 0.5
    start=$(date +%s%N)
    if ! out=$(timeout 120 "$@" 2>/dev/null); then
        echo "probe failed: $*" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo "$label $(((end - start) / 1000000)) $(awk '/^start_to_shown_ms/ {s = $2} END {print s + 0}' <<<"$out")"
}

for ((i = 0; i < runs; i++)); do
    time_of bare wine "$bin/bare_window.exe"
    time_of cover wine "$bin/cover_probe.exe"
    time_of picking wine "$bin/cover_probe.exe" "$folder"
    if [[ -x "$linux/cover_probe" ]]; then
        time_of linux_bare "$linux/bare_window"
        time_of linux_picking "$linux/cover_probe" "$work/$records"
    fi
done | awk -v records=$records -f "$(dirname "$0")/median.awk" -f /dev/fd/3 3<<'EOF'
    { t[$1] = t[$1] " " $2; s[$1] = s[$1] " " $3 }
    END {
        bare = median(t["bare"]); cover = median(t["cover"])
        printf "under Wine, median wall ms: bare %.0f, cover %.0f; cover / bare start: %.2f x\n", bare, cover, cover / bare
        printf "under Wine, %d records: Start to picking painted %.0f ms (whole process %.0f ms)\n", records, median(s["picking"]), median(t["picking"])
        if (t["linux_picking"] != "") {
            printf "Linux, the same folder: Start to picking painted %.0f ms (whole process %.0f ms, a bare window %.0f ms)\n", median(s["linux_picking"]), median(t["linux_picking"]), median(t["linux_bare"])
        }
    }
EOF
