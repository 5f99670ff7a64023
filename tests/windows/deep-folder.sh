#!/usr/bin/env bash
# The packed program where a perfumer outside Japan may well unzip it: in the
# synced Documents folder of a user whose name code page 932 cannot spell
# (C:\users\Zoë), in folders named in Korean (향수), deeper than 260 characters,
# with Windows' own code page 932 (a Japanese Windows), so that any path that went
# through the system's narrow code page would come out as "?" and fail. A Wine
# prefix of its own, made for the run, gives the user that name: her profile, her
# temporary folder (where the single copy keeps its lock) and her Documents folder
# (where the checklist's PDF is offered) carry it too. The clock is Tokyo's, nine
# hours ahead of UTC, so that a backup's name shows whether its time is local.
#
#  1. the road (tests/windows/road.sh, in place): the cover, a sample saved, a second
#     start that brings the first copy to the front, End;
#  2. the sample read back, and its checklist printed with no printer: saved as a PDF
#     in Zoë's Documents folder;
#  3. the sample deleted: the sample file rewritten, the old one kept in
#     VBdata\backup as "試作処方 <local date> <local time> (1).txt";
#  4. "Save and End" on the register screen: the catalogue written and the program
#     ended, the old catalogue kept as "ベース情報 <local date> <local time> (1).txt".
#
#   tests/windows/deep-folder.sh <program zip> <sample file out>
#
# Wine takes plain paths of any length; the long form Windows needs past 260
# characters is shown by tst_windowspath.
set -euo pipefail
zip=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../examples" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "deep folder: $*" >&2
    [[ -n "${DISPLAY:-}" ]] && import -window root "$out.failed.png" 2>/dev/null &&
        echo "deep folder: screen in $out.failed.png" >&2
    exit 1
}

user=Zoë
mkdir -p "$work/home" "$work/locales"
# A home of its own: Wine links the profile's Documents and Desktop to it.
export USER=$user HOME=$work/home TZ=Asia/Tokyo
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH  # the zip's program finds its DLLs beside itself
# Windows' code page 932 comes with a Japanese locale, made here for the run: with
# a locale name the machine lacks, Wine takes Unix file names as ASCII and can open
# no file named outside it.
localedef -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
    fail "cannot make the ja_JP.UTF-8 locale (localedef; Debian's locales package)"
windows=(env LOCPATH="$work/locales" LC_ALL=ja_JP.UTF-8 wine)
"${windows[@]}" wineboot --init >/dev/null 2>&1 || true
wineserver -w || true
profile=$WINEPREFIX/drive_c/users/$user
[[ -d "$profile" ]] || fail "Wine made no profile folder for $user"
# Her Documents a folder of the profile itself, not the link to that home.
rm -f "$profile/Documents" && mkdir -p "$profile/Documents"
# What Windows calls a folder under the profile (winepath stops at 260 characters).
windows_path() { local relative=${1#"$profile"}; echo "C:\\users\\$user${relative//\//\\}"; }
characters() { printf '%s' "$1" | LC_ALL=C.UTF-8 wc -m; }

# Folder after folder, until the program's own folder is past 260 characters.
folder="$profile/Documents/OneDrive - Company Name Co., Ltd/Fragrance development/향수 처방"
while (($(characters "$(windows_path "$folder/blend-composer-windows-x64")") <= 260)); do
    folder+="/향수 2026 Zoë"
done
mkdir -p "$folder"
/usr/bin/python3 -m zipfile -e "$zip" "$folder"
program=$folder/blend-composer-windows-x64
program_win=$(windows_path "$program")
[[ -f "$program/blend-composer.exe" ]] || fail "the zip holds no blend-composer-windows-x64/blend-composer.exe"
echo "deep folder: the program in $program_win ($(characters "$program_win") characters)"
# Started by its full path: Wine, like Windows, cannot take a working folder that
# long and starts it in the Windows folder instead.
start=("${windows[@]}" "$program_win\\blend-composer.exe")

"$here/road.sh" --in-place "$program" "$out" "${start[@]}"

source "$here/wine-display.sh"
start_wine_display
pids+=("$wine_display_pid")
window_named() {
    window_with_title "$1" 120 || fail "no window titled \"$1\" ($(tail -3 "$work/program.log" 2>/dev/null))"
}
now() { date '+%Y-%m-%d %H%M%S'; }  # as a backup's name spells the local time
# The one backup of the file, made between the two times, with the bytes given.
expect_backup() {  # base name, bytes file, earliest, latest
    local found name
    found=$(find "$program/VBdata/backup" -maxdepth 1 -type f -name "$1 *")
    [[ $(grep -c . <<<"$found") -eq 1 ]] || fail "not one backup of $1.txt in VBdata\\backup: $(ls "$program/VBdata/backup")"
    name=$(basename "$found")
    [[ "$name" =~ ^$1\ ([0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{6})\ \(1\)\.txt$ ]] || fail "the backup is named \"$name\""
    [[ ! "${BASH_REMATCH[1]}" < "$3" && ! "${BASH_REMATCH[1]}" > "$4" ]] ||
        fail "\"$name\" does not show the local time of the save (between $3 and $4)"
    cmp -s "$found" "$2" || fail "\"$name\" is not the file as it was before"
    echo "deep folder: kept VBdata\\backup\\$name"
}

cp "$program/VBdata/試作処方.txt" "$work/samples-before.txt"
"${start[@]}" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
cover=$(window_named "Cover Page")
lock_taken() { find "$profile" -name 'blend-composer-*.lock' | grep -q .; }
wait_until 30 lock_taken || fail "no single copy's lock in $user's temporary folder"
click "$cover" $((344 + 84)) $((488 + 20))  # Start
picking=$(window_named "Base Picking")
sleep 1

# The road's sample, read back, and its checklist without a printer: the PDF is
# offered in the user's Documents folder, which Enter takes.
click "$picking" $((656 + 32)) $((136 + 24))  # Sample Read
click "$picking" $((528 + 40)) $((144 + 8))   # its first (only) entry
click "$picking" $((656 + 52)) $((264 + 16))  # to Recipe
recipe=$(window_named "Recipe")
sleep 1
click "$recipe" $((432 + 56)) $((488 + 16))  # Print
box=$(window_named "Blend Composer")
press "$box" Return  # no printer: save it as a PDF? OK
box=$(window_named "PDF ファイルに保存")
press "$box" Return  # the name offered
pdf_saved() {
    pdf=$(find "$profile/Documents" -maxdepth 1 -name '*.pdf')
    [[ -n "$pdf" && $(head -c 5 "$pdf") == "%PDF-" ]]
}
wait_until 60 pdf_saved || fail "no PDF in $user's Documents folder"
echo "deep folder: the checklist saved as $(windows_path "$pdf")"
click "$recipe" $((560 + 52)) $((464 + 16))  # to Picking
picking=$(window_named "Base Picking")
sleep 1

# The sample deleted: the file rewritten without it, the old one kept.
before=$(now)
click "$picking" $((720 + 28)) $((136 + 24))  # Sample Delete
click "$picking" $((528 + 40)) $((144 + 8))   # its only entry
box=$(window_named "試作処方一覧")
press "$box" Return  # delete it? OK
samples_emptied() { [[ -f "$program/VBdata/試作処方.txt" && ! -s "$program/VBdata/試作処方.txt" ]]; }
wait_until 30 samples_emptied || fail "the sample file was not rewritten without its only sample"
expect_backup 試作処方 "$work/samples-before.txt" "$before" "$(now)"

# "Save and End": the catalogue written, the program ended.
before=$(now)
click "$picking" $((656 + 52)) $((352 + 20))  # Base Register
register=$(window_named "Base Register")
sleep 1
click "$register" $((608 + 60)) $((456 + 20))  # Save and End
box=$(window_named "ベースデータ保存")
press "$box" Return  # save? Yes
for _ in $(seq 60); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
! kill -0 "$program_pid" 2>/dev/null || fail "\"Save and End\" did not end the program"
[[ -s "$program/VBdata/ベース情報.txt" ]] || fail "no catalogue after \"Save and End\""
expect_backup ベース情報 "$examples/ベース情報.txt" "$before" "$(now)"
echo "deep folder: saved, deleted, printed and kept the backups in a folder past 260 characters beyond code page 932"
