#!/usr/bin/env bash
# The Windows program under Wine, started from a folder under the user's
# temporary folder (where Explorer runs a program opened inside its zip) and from
# a folder of the user's own, each without a data folder: on the register screen
# "Save and End" (Yes) must first warn, in the temporary folder only, that what is
# saved there will be lost; "No" (the default, Enter) makes nothing. Elsewhere
# the usual question to create the data folder comes at once, and Cancel makes
# nothing either.
#
#   tests/windows/temporary-folder.sh <unpacked program folder>
#
# Needs the Wine environment scripts/windows.sh sets (WINEPREFIX, WINEPATH).
set -euo pipefail
source_folder=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    rm -rf "$work" "${temporary_copy:-}"
}
trap cleanup EXIT
fail() {
    echo "temporary folder: $*" >&2
    import -window root "$work/failed.png" 2>/dev/null && cp "$work/failed.png" /tmp/temporary-folder-failed.png &&
        echo "temporary folder: screen in /tmp/temporary-folder-failed.png" >&2
    exit 1
}

source "$(dirname "$0")/wine-display.sh"
start_wine_display
pids+=("$wine_display_pid")

window_named() {
    window_with_title "$1" 60 || fail "$2: no window titled \"$1\""
}

# Runs the program copied into <folder>; expects the first box after "Save and
# End" to be titled <first box>, answered with <key>, and then, when given, a
# second box titled <second box>, answered with <second key>.
try_folder() {
    local folder=$1 first_box=$2 key=$3 label=$4 second_box=${5:-} second_key=${6:-} cover register box
    rm -rf "$folder"
    mkdir -p "$(dirname "$folder")"
    cp -r "$source_folder" "$folder"
    rm -rf "$folder/VBdata"
    (cd "$folder" && exec wine blend-composer.exe) >"$work/$label.log" 2>&1 &
    local program=$!
    pids+=("$program")
    cover=$(window_named "Cover Page" "$label")
    sleep 2
    click "$cover" $((112 + 84)) $((488 + 20))  # Base Register
    register=$(window_named "Base Register" "$label")
    sleep 1
    click "$register" $((608 + 60)) $((456 + 20))  # Save and End
    box=$(window_named "ベースデータ保存" "$label")
    press "$box" Return  # Yes: save
    box=$(window_named "$first_box" "$label")
    press "$box" "$key"
    if [[ -n "$second_box" ]]; then
        box=$(window_named "$second_box" "$label")
        press "$box" "$second_key"
    fi
    sleep 2
    [[ ! -e "$folder/VBdata" ]] || fail "$label: VBdata was made"
    window_with_title "Base Register" 5 >/dev/null || fail "$label: the register screen did not stay"
    kill "$program" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    echo "temporary folder: $label: asked \"$first_box\" first, answered $key${second_box:+, then \"$second_box\", answered $second_key}, nothing made"
}

temporary=$(winepath -u "$(wine cmd /c echo '%TEMP%' 2>/dev/null | tr -d '\r')")
[[ -d "$temporary" ]] || fail "Wine's temporary folder $temporary is not there"
temporary_copy="$temporary/Temp1_blend-composer-windows-x64.zip"
in_temporary="$temporary_copy/blend-composer-windows-x64"
# The warning's default, No, makes nothing; Yes leads on to the usual question.
try_folder "$in_temporary" "Blend Composer" Return "under the temporary folder"
try_folder "$in_temporary" "Blend Composer" alt+y "under the temporary folder, Yes" \
    "$(winepath -w "$in_temporary")\\VBdata" Escape

elsewhere="$work/Documents/blend-composer-windows-x64"
try_folder "$elsewhere" "$(winepath -w "$elsewhere")\\VBdata" Escape "a folder of the user's own"
