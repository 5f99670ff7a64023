#!/usr/bin/env bash
# Start-up under Wine: the Windows program up to its painted cover against a bare
# Qt window built the same way, alternated, median wall time of each (one warm-up
# first, so Wine's own first start is in neither). Run by
# "scripts/windows.sh startup", which builds the probes and sets up Wine.
#   bench/startup/run-wine.sh <folder with bare_window.exe and cover_probe.exe> [runs]
set -euo pipefail
bin=$1
runs=${2:-10}
source "$(dirname "$0")/../../tests/windows/wine-display.sh"
start_wine_display
trap 'wineserver -k 2>/dev/null || true; kill $wine_display_pid 2>/dev/null || true' EXIT
timeout 300 wine "$bin/bare_window.exe" >/dev/null 2>&1 || true
for ((i = 0; i < runs; i++)); do
    for probe in bare_window cover_probe; do
        sleep 0.5
        start=$(date +%s%N)
        if ! timeout 120 wine "$bin/$probe.exe" >/dev/null 2>&1; then
            echo "probe failed: $probe" >&2
            exit 1
        fi
        end=$(date +%s%N)
        echo "$probe $(((end - start) / 1000000))"
    done
done | awk '
    { t[$1] = t[$1] " " $2 }
    function median(list,    n, a, i, j, x) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        bare = median(t["bare_window"]); cover = median(t["cover_probe"])
        printf "under Wine, median wall ms: bare %.0f, cover %.0f; cover / bare start: %.2f x\n", bare, cover, cover / bare
    }'
