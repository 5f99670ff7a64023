#!/usr/bin/env bash
# What Orca speaks while the program is driven by keys alone: the program on an X
# server of its own (Xvfb) with an accessibility bus, Orca following the focus
# with no speech engine to reach (it still logs every utterance, which is what
# this prints), each key pressed with xdotool. Everything runs in a process namespace
# of its own, with its own home, settings and data folder in a temporary folder,
# so no running Orca or desktop is touched (Orca ends every other Orca it finds).
#
# Usage: scripts/orca-check.sh [--data FOLDER] [--program FILE] [--keep FOLDER] STEP...
#   --data     the data files (ベース情報.txt, 試作処方.txt) the program starts on
#              (default: examples/); copied, so the program's saves touch no original
#   --program  the program to run (default: build/release/bin/blend-composer)
#   --keep     keep Orca's whole debug log and the program's output there
#   STEP       a key or keys as xdotool names them (Tab, shift+Tab, Return, ctrl+2,
#              KP_Up for Orca's flat review, ...), "type:TEXT" to type, or "wait:N"
#              to let N seconds go by
# Prints what Orca spoke as the program came up, then after each step. Needs root
# (or user namespaces) for unshare, and the packages orca, at-spi2-core, dbus,
# xvfb and xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ -z "${ORCA_CHECK_INSIDE:-}" ]]; then
    for tool in orca Xvfb xdotool dbus-daemon unshare /usr/libexec/at-spi-bus-launcher; do
        if ! command -v "$tool" >/dev/null; then
            echo "orca-check: $tool is missing (apt-get install orca at-spi2-core dbus xvfb xdotool)" >&2
            exit 2
        fi
    done
    # A namespace of its own: Orca ends every other Orca it can see, and everything
    # started here ends with the script.
    ORCA_CHECK_INSIDE=1 exec timeout 600 unshare --pid --fork --mount-proc "$0" "$@"
fi

data=$root/examples
program=$root/build/release/bin/blend-composer
keep=
while [[ $# -gt 0 ]]; do
    case $1 in
        --data) data=$2; shift 2 ;;
        --program) program=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        *) break ;;
    esac
done
[[ -x "$program" ]] || { echo "orca-check: no program at $program (cmake --workflow --preset release)" >&2; exit 2; }

work=$(mktemp -d)
started=()
# Each process started here, by its id, latest first (the X server last).
finish() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill -TERM "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/home" "$work/prefs" "$work/runtime" "$work/program/VBdata"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
cp "$program" "$work/program/"
cp "$data"/*.txt "$work/program/VBdata/"
log=$work/orca.log

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
started+=($!)
exec 5>&-
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
read -r DBUS_SESSION_BUS_ADDRESS bus < <(dbus-daemon --session --fork --print-address 1 --print-pid 1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS
started+=("$bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.out" 2>&1 &
started+=($!)

# Orca's debug log is written through a buffer: flushed after each line here, so
# that what it spoke can be read while it runs. Speech stays on (Orca presents
# its messages only then) but finds no Speech Dispatcher, which would wait on a
# sound device this display does not have.
/usr/bin/python3 - --disable braille --user-prefs "$work/prefs" --debug-file "$log" \
    >"$work/orca.out" 2>&1 <<'EOF_PY' &
import runpy, sys
sys.modules["speechd"] = None
import orca.debug as debug
_println = debug.println
def println(*args, **kwargs):
    _println(*args, **kwargs)
    if debug.debugFile:
        debug.debugFile.flush()
debug.println = println
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
EOF_PY
started+=($!)
for _ in $(seq 200); do grep -qa "ORCA: Starting registry" "$log" 2>/dev/null && break; sleep 0.1; done

# Waits until Orca has written nothing for half a second (at most 8 seconds).
settle() {
    local size=-1 quiet=0
    for _ in $(seq 80); do
        local now
        now=$(stat -c %s "$log")
        if [[ $now -eq $size ]]; then
            quiet=$((quiet + 1))
            [[ $quiet -ge 5 ]] && return
        else
            quiet=0
            size=$now
        fi
        sleep 0.1
    done
}
# What Orca spoke from byte $1 of its log on.
spoken_since() {
    tail -c +"$(($1 + 1))" "$log" | grep -a "SPEECH OUTPUT:" |
        sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\[?\{.*$/  \1/" || true
}

cd "$work/program"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./blend-composer >"$work/program.out" 2>&1 &
pid=$!
started+=("$pid")
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1
settle
echo "== start"
spoken_since 0
for step in "$@"; do
    mark=$(stat -c %s "$log")
    case $step in
        wait:*) sleep "${step#wait:}" ;;
        type:*) xdotool type --delay 100 "${step#type:}" ;;
        *) xdotool key "$step" ;;
    esac
    sleep 0.3
    settle
    echo "== $step"
    spoken_since "$mark"
done

if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    cp "$log" "$work/program.out" "$keep/"
fi
