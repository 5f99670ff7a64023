# Sourced by the scripts that show the Windows program under Wine in real windows
# (tests/windows/road.sh, setup.sh, temporary-folder.sh, deep-folder.sh,
# bench/startup/run-wine.sh), with the helpers they drive it with.
#
# start_wine_display: starts an X server of its own and exports DISPLAY for it;
# its process id is left in wine_display_pid for the caller to stop. No access
# cookie: Wine's X11 driver showed no windows on xvfb-run's server. The number is
# the first free one from 70. A Wine server left from a run without a display
# would keep the new windows from showing, so it is stopped first.
start_wine_display() {
    local display=70
    while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    wine_display_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
    if [[ -n "${WINEPREFIX:-}" ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
}

# wait_until SECONDS COMMAND...: runs the command until it succeeds; fails after
# SECONDS. What a step leads to (a window painted or in front, a file written)
# comes when the program and the window system get to it: later on a busy machine
# or under another Wine.
wait_until() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# window_with_title TITLE [SECONDS]: prints the id of a window whose title is
# exactly TITLE once it is shown (mapped, so that it takes clicks and keys; a
# window is made with its title before it is shown); fails after SECONDS (120
# unless given). The title is compared as the window manager shows it
# (_NET_WM_NAME, UTF-8): xdotool's search reads WM_NAME too, which Wine fills
# with "?" for the characters its locale cannot convert.
window_with_title() {
    local id
    for _ in $(seq $((${2:-120} * 2))); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
            if [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.5
    done
    return 1
}

# click WINDOW X Y: a left click at X, Y in the window's client pixels, and a moment
# for what it started.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.7
}

# press WINDOW KEY: the key pressed in the window. Keys go to the window with the X
# input focus; with no window manager on the X server nobody else gives it, so the
# window is given it first (waiting for it a bounded time: --sync alone waits for
# good when the focus goes elsewhere).
press() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.3
    xdotool key "$2"
    sleep 1
}
