#!/usr/bin/env bash
# The road of a blend through the real program in a real window on Xvfb, driven
# with the mouse and keys as a perfumer would (xdotool): the cover's size and
# colours, "Start" on the example catalogue, one base in each slot, the recipe
# screen, a sample saved by name; then a second start of the program, which
# brings the first one's window to the front and ends. The program starts in a
# folder of its own, copied from <program folder>, and the sample file it writes
# is copied to <sample file out>. With --in-place the program runs in <program
# folder> itself, as installed there, keeps what it writes in its VBdata, and is
# ended at last with "End" on the recipe screen, as a perfumer leaves it.
#
#   tests/windows/road.sh [--in-place] <program folder> <sample file out> <command...>
#
# The command starts the program from inside the folder: the Linux program
# ("./blend-composer") or the Windows one under Wine ("wine blend-composer.exe").
# scripts/windows.sh runs both on the unpacked zip and compares their files;
# tests/windows/setup.sh runs the installed program in place.
set -euo pipefail
in_place=false
[[ "$1" == "--in-place" ]] && { in_place=true; shift; }
source_folder=$(cd "$1" && pwd)
out=$(realpath -m "$2")
shift 2
examples=$(cd "$(dirname "$0")/../../examples" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -n "${WINEPREFIX:-}" ]] && wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "road: $*" >&2
    [[ -n "${DISPLAY:-}" ]] && import -window root "$out.failed.png" 2>/dev/null && echo "road: screen in $out.failed.png" >&2
    exit 1
}

# An X server of our own, and no Wine server left from a run without one.
source "$(dirname "$0")/wine-display.sh"
start_wine_display
pids+=("$wine_display_pid")
if $in_place; then
    program=$source_folder
else
    program=$work/program
    cp -r "$source_folder" "$program"
fi
mkdir -p "$program/VBdata"
cp "$examples/ベース情報.txt" "$program/VBdata/"
(cd "$program" && exec "$@") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window_named() {  # waits up to 120 s for a window with exactly this title
    window_with_title "$1" ||
        fail "no window titled \"$1\" (program output: $(tail -5 "$work/program.log"))"
}
# Keys go to the window with the X input focus; with no window manager on the X
# server nobody else gives it, so each window is given it before it gets keys.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.3
}
colour_at() {  # root-window pixel as "r,g,b"
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 2p | grep -o '([0-9]*,[0-9]*,[0-9]*' | head -n 1 | tr -d '('
}
origin_of() {  # the window's client origin on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
client_size() {  # the window's client area, "<width> x <height>"
    xwininfo -id "$1" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w " x " h}'
}

cover=$(window_named "Cover Page")
cover_laid_out() { [[ "$(client_size "$cover")" == "792 x 573" ]]; }
wait_until 30 cover_laid_out || fail "the cover's client area is $(client_size "$cover"), not 792 x 573"
read -r x y < <(origin_of "$cover")
# The background and the three buttons in their colours (the middle of each), once
# the program has painted them.
colour_is() { [[ "$(colour_at $((x + $1)) $((y + $2)))" == "$3" ]]; }
expect_colour() {
    wait_until 30 colour_is "$1" "$2" "$3" || fail "$4 is $(colour_at $((x + $1)) $((y + $2))), not $3"
}
expect_colour 20 20 "128,128,255" "the cover's background"
expect_colour $((344 + 20)) $((488 + 8)) "128,255,128" "Start"
echo "road: cover 792 x 573, colours right"

click "$cover" $((344 + 84)) $((488 + 20))  # Start
picking=$(window_named "Base Picking")
sleep 1
# The first six bases of the list, one into each slot: the first entry clicked
# (the list starts at (32, 160)), then Down for each next one, and a click on the slot.
focus "$picking"
click "$picking" 70 $((160 + 8))
for slot in 1 2 3 4 5 6; do
    [[ $slot -gt 1 ]] && { xdotool key Down; sleep 0.5; }
    click "$picking" $((128 + 104 * (slot - 1) + 44)) $((48 + 16))
done
click "$picking" $((656 + 52)) $((264 + 16))  # to Recipe
recipe=$(window_named "Recipe")
sleep 1
focus "$recipe"
click "$recipe" $((432 + 56)) $((416 + 12))  # the name box
xdotool type --delay 200 "Road 1"
sleep 1
click "$recipe" $((432 + 56)) $((448 + 16))  # Save
box=$(window_named "ベースデータ保存")
sleep 1
focus "$box"
xdotool key Return  # OK
sample_written() { [[ -s "$program/VBdata/試作処方.txt" ]]; }
wait_until 60 sample_written || fail "no sample file was written"
cp "$program/VBdata/試作処方.txt" "$out"
echo "road: sample saved: $(od -An -c "$out" | head -3 | tr -s ' ')"

top_window() {  # the title of the top-most window the server shows
    local id
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
        if xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
            xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: 0x[0-9a-f]* "\(.*\)"$/\1/p'
            return
        fi
    done
}
# Another program's window over the recipe screen, then the program started again
# for the same folder: it ends at once, and the recipe screen comes to the front.
top_is() { [[ "$(top_window)" == "$1" ]]; }
xmessage -geometry 1000x800+0+0 "another program" >/dev/null 2>&1 &
pids+=($!)
wait_until 30 top_is xmessage || fail "the other window is not in front ($(top_window))"
(cd "$program" && timeout 120 "$@") >"$work/second.log" 2>&1 ||
    fail "the second copy did not end by itself ($(tail -3 "$work/second.log"))"
wait_until 30 top_is Recipe || fail "the first copy's window did not come to the front ($(top_window) did)"
echo "road: a second start brought the recipe screen to the front and ended"

if $in_place; then
    # Ended, not killed: the folder is left for its next start as a perfumer
    # leaves it.
    focus "$recipe"
    click "$recipe" $((696 + 24)) $((456 + 24))  # End
    for _ in $(seq 60); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.5
    done
    ! kill -0 "$program_pid" 2>/dev/null || fail "the program did not end with End"
    echo "road: End ended the program"
fi
