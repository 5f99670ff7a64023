#!/usr/bin/env bash
# The setup program under Wine, as a perfumer and an office meet it: downloaded
# into a fresh Wine prefix of its own (with a home folder of its own, so that
# Wine's desktop is not this machine's), run with a real X server for the windows.
# Run by "scripts/windows.sh setup".
#
#   tests/windows/setup.sh <setup program> <program folder> <Linux sample file> <out folder> [<signer>]
#
# <program folder> is what the setup program must install, file for file: the
# zip's folder, unpacked (both packages come from the same install rules).
# <Linux sample file> is the Linux program's sample file from the road; the
# installed program's, and a screen of a failed step, are left in <out folder>.
# <signer>, the certificate (PEM) a signed setup program was signed with: then
# every uninstaller it writes must verify against it as well (the installed
# program and DLLs are the zip's, whose signatures tests/windows/signing.sh checks).
#
# Step       What it checks
# language   the first page is in Japanese on a Japanese Windows, in English on a
#            German and on an English one
# install    "/S" as the user: in %LOCALAPPDATA%\Programs\Blend Composer the zip's
#            files byte for byte and the uninstaller (verifying against <signer>
#            when given, here and after every later setup), nothing else; the shortcut
#            "Blend Composer" in the user's Start menu, to the program in that
#            folder, and none on the desktop; the uninstall entry under HKCU (name,
#            version, publisher, icon, size, install folder, uninstall commands),
#            none under HKLM, nothing outside the user's profile; the setup program
#            asks for no administrator; it and the program carry the same version
#            and the icon
# road       the program started as the shortcut starts it: the cover "Cover Page",
#            a sample saved on the recipe screen lands in VBdata beside it with the
#            Linux program's bytes, and "End" ends it (tests/windows/road.sh)
# running    with the program running, "/S" ends with 3 and the silent uninstaller
#            with 3, and neither writes or removes a file (bytes and change times);
#            the program still runs
# upgrade    "/S" again, over a copy whose program and a DLL were damaged and a
#            plugin removed: the folder is the zip's again, VBdata (with a backup in
#            VBdata\backup) byte for byte as it was, the user's desktop shortcut kept
# uninstall  Uninstall.exe /S: the program's files, the uninstaller, both shortcuts
#            and the entry gone; VBdata and VBdata\backup byte for byte as they
#            were, and nothing else left in the folder
# folder     "/D=" installs into another folder, where a later "/S" goes too;
#            "/D=" under either Program Files folder ends with 4 and writes nothing
#
# A failure names its step.
set -euo pipefail
setup=$(realpath "$1")
zip_folder=$(cd "$2" && pwd)
linux_sample=$(realpath "$3")
out=$(realpath -m "$4")
signer=${5:+$(realpath "$5")}
here=$(cd "$(dirname "$0")" && pwd)
icon=$(realpath "$here/../../packaging/windows/blend-composer.ico")
setup_name=$(basename "$setup")
mkdir -p "$out"

work=$(mktemp -d)
mkdir -p "$work/home"
export HOME=$work/home
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The installed program finds its DLLs beside itself, as on a perfumer's Windows,
# not through the build's folders.
unset WINEPATH
source "$here/wine-display.sh"
cleanup() {
    trap - ERR
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    [[ -z "${wine_display_pid:-}" ]] || kill "$wine_display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

step=prefix
fail() {
    echo "setup, step \"$step\": $*" >&2
    [[ -s "$work/wine.log" ]] && echo "setup: Wine's last words: $(tail -n 5 "$work/wine.log")" >&2
    if [[ -n "${DISPLAY:-}" ]] && import -window root "$out/$step.failed.png" 2>/dev/null; then
        echo "setup: screen in $out/$step.failed.png" >&2
    fi
    exit 1
}
# Any other command that fails names the step too.
trap 'fail "line $LINENO of $(basename "$0") failed"' ERR
files() { /usr/bin/python3 "$here/windows_files.py" "$@"; }
windows_variable() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
window_titles() { xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|' || true; }

# Runs the setup program from the Downloads folder with exactly these options:
# through cmd, because NSIS reads /D= and _?= only unquoted, and Wine would quote
# an argument with spaces.
run_setup() {  # <exit code it must end with> <options>
    local expected=$1 rc=0
    shift
    (cd "$downloads" && wine cmd /c "$setup_name $*") >>"$work/wine.log" 2>&1 || rc=$?
    [[ $rc == "$expected" ]] || fail "\"$setup_name $*\" ended with $rc, not $expected"
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BlendComposer'
entry_value() {  # <value name>: its data, or a failure when the entry or the value is missing
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print; found = 1 } END { exit !found }'
}
expect_entry() {  # <value name> <data>
    local got
    got=$(entry_value "$1") || fail "the uninstall entry has no $1"
    [[ "$got" == "$2" ]] || fail "the uninstall entry's $1 is \"$got\", not \"$2\""
}
expect_shortcut() {  # <.lnk> <folder of the program, a Windows path>
    [[ -f "$1" ]] || fail "no shortcut $1"
    local target working
    { read -r target && read -r working; } < <(files shortcut "$1") || fail "$1 cannot be read"
    [[ "$target" == "$2\\blend-composer.exe" ]] || fail "$(basename "$1") starts $target, not $2\\blend-composer.exe"
    [[ "$working" == "$2" ]] || fail "$(basename "$1") starts in $working, not $2"
}
expect_data_shortcut() {  # <folder of the program, a Windows path>: the Start menu's way to VBdata
    local found=() target working
    for name in "Blend Composer データ フォルダー.lnk" "Blend Composer Data Folder.lnk"; do
        [[ -f "$start_menu/$name" ]] && found+=("$start_menu/$name")
    done
    [[ ${#found[@]} == 1 ]] || fail "${#found[@]} Start menu entries for the data folder, not one"
    { read -r target && read -r working; } < <(files shortcut "${found[0]}") || fail "${found[0]} cannot be read"
    [[ "$target" == "$1\\VBdata" ]] || fail "the data folder's entry opens $target, not $1\\VBdata"
    [[ -d "$(winepath -u "$target")" ]] || fail "the data folder's entry opens $target, which is not there"
}
expect_no_data_shortcut() {
    [[ -z "$(find "$start_menu" -maxdepth 1 -name 'Blend Composer *.lnk')" ]] ||
        fail "the data folder's Start menu entry is still there"
}
# Every file and folder under a folder, with its bytes' hash and its change time
# (which only a write or a removal moves, even of the same bytes).
snapshot() {
    (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while IFS= read -r name; do
        if [[ -d "$name" ]]; then
            echo "folder $name"
        else
            echo "$(sha256sum <"$name" | cut -c1-64) $(stat -c %z "$name") $name"
        fi
    done)
}
expect_same() {  # <earlier snapshot file> <folder> <what it is>
    [[ -d "$2" ]] || fail "$3 is gone"
    snapshot "$2" >"$work/now"
    diff "$1" "$work/now" >"$work/changes" ||
        fail "$3 changed: $(head -c 600 "$work/changes")"
}
expect_zip_files() {  # <folder>: the zip's files, byte for byte, besides the uninstaller and the data
    diff -r -x Uninstall.exe -x VBdata "$zip_folder" "$1" >"$work/changes" ||
        fail "$1 does not hold the zip's files: $(head -c 600 "$work/changes")"
    [[ -f "$1/Uninstall.exe" ]] || fail "no Uninstall.exe in $1"
    [[ -z "$signer" ]] || expect_signed "$1/Uninstall.exe"
}
expect_signed() {  # <file>: its signature verifies, with the signer's certificate as the one trusted
    if ! osslsigncode verify -CAfile "$signer" -in "$1" >"$work/verify" 2>&1 ||
        ! grep -qx 'Signature verification: ok' "$work/verify"; then
        fail "$1 does not verify as signed by $(basename "$signer"): $(grep -m 2 -iE 'error|fail|no signature|mismatch' "$work/verify" | paste -sd ' ')"
    fi
    echo "setup, $step: $(winepath -w "$1" 2>/dev/null): Signature verification: ok"
}
expect_only_data() {  # <folder>
    local left
    left=$(cd "$1" && find . -mindepth 1 -maxdepth 1 | sort | paste -sd ' ')
    [[ "$left" == "./VBdata" ]] || fail "$1 holds $left, not VBdata alone"
}

started=$SECONDS
wineboot --init >/dev/null 2>&1 || true
wineserver -w || true
start_wine_display
profile=$(windows_variable USERPROFILE)
user=${profile##*\\}
installed_win="$(windows_variable LOCALAPPDATA)\\Programs\\Blend Composer"
installed=$(winepath -u "$installed_win")
start_menu=$(winepath -u "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
desktop=$(winepath -u "$profile\\Desktop")
downloads=$(winepath -u "$profile\\Downloads")
mkdir -p "$downloads" "$desktop"
cp "$setup" "$downloads/"
echo "setup: a fresh Wine prefix in $((SECONDS - started)) s"

step_language() {
    local row locale title
    for row in "ja_JP.UTF-8|Blend Composer セットアップ" "de_DE.UTF-8|Blend Composer Setup" \
        "en_US.UTF-8|Blend Composer Setup"; do
        locale=${row%%|*}
        title=${row#*|}
        LC_ALL=$locale wine "$downloads/$setup_name" >>"$work/wine.log" 2>&1 &
        window_with_title "$title" 60 >/dev/null ||
            fail "in $locale, no window titled \"$title\" (windows: $(window_titles))"
        wineserver -k
        wineserver -w
        wait $! 2>/dev/null || true
    done
}

step_install() {
    local level version size files_kib
    level=$(files level "$setup")
    [[ "$level" == asInvoker ]] || fail "the setup program asks for \"$level\", not asInvoker (no administrator)"
    version=$(files version "$zip_folder/blend-composer.exe")
    [[ "$(files version "$setup")" == "$version" ]] ||
        fail "the setup program's version is $(files version "$setup"), the program's $version"
    [[ "$setup_name" == "blend-composer-${version%.0}-setup-x64.exe" ]] ||
        fail "$setup_name does not carry the program's version ${version%.0}"
    files has-icon "$setup" "$icon" || fail "the setup program does not carry the program's icon"
    files has-icon "$zip_folder/blend-composer.exe" "$icon" || fail "the program does not carry its icon"

    run_setup 0 /S
    expect_zip_files "$installed"
    expect_shortcut "$start_menu/Blend Composer.lnk" "$installed_win"
    expect_data_shortcut "$installed_win"
    [[ -z "$(find "$installed/VBdata" -mindepth 1)" ]] || fail "VBdata was made with something in it"
    [[ ! -e "$desktop/Blend Composer.lnk" ]] || fail "a desktop shortcut, which nobody ticked"

    expect_entry DisplayName "Blend Composer"
    expect_entry DisplayVersion "${version%.0}"
    expect_entry Publisher "Blend Composer team"
    expect_entry DisplayIcon "$installed_win\\blend-composer.exe,0"
    expect_entry InstallLocation "$installed_win"
    expect_entry UninstallString "\"$installed_win\\Uninstall.exe\""
    expect_entry QuietUninstallString "\"$installed_win\\Uninstall.exe\" /S"
    # In KiB, as Windows shows it: the program's files, within a few per cent.
    size=$(($(entry_value EstimatedSize)))
    files_kib=$(find "$zip_folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { printf "%d", sum / 1024 }')
    ((size > files_kib * 95 / 100 && size < files_kib * 105 / 100 + 64)) ||
        fail "the entry's size is $size KiB, the program's files $files_kib KiB"
    ! wine reg query "${uninstall_key/HKCU/HKLM}" >/dev/null 2>&1 || fail "an uninstall entry under HKLM"
    local outside
    outside=$(find "$WINEPREFIX/drive_c" -path "$WINEPREFIX/drive_c/users/$user" -prune -o -iname '*blend*' -print)
    [[ -z "$outside" ]] || fail "written outside the user's profile: $outside"
}

shortcut_target=""
step_road() {
    local working
    { read -r shortcut_target && read -r working; } < <(files shortcut "$start_menu/Blend Composer.lnk")
    "$here/road.sh" --in-place "$(winepath -u "$working")" "$out/samples-installed.txt" wine "$shortcut_target" ||
        fail "the installed program's road failed (above)"
    # The road stops the Wine server as it ends; a program started before it is
    # gone would go down with it.
    wineserver -w
    cmp -s "$installed/VBdata/試作処方.txt" "$linux_sample" ||
        fail "VBdata\\試作処方.txt beside the installed program is not the Linux program's sample file"
}

step_running() {
    # The data as a perfumer's: the road's catalogue and sample, and a backup.
    mkdir -p "$installed/VBdata/backup"
    cp "$installed/VBdata/ベース情報.txt" "$installed/VBdata/backup/ベース情報.txt.20250101-090000-000"
    snapshot "$installed" >"$work/folder.before"
    (cd "$installed" && exec wine "$shortcut_target") >>"$work/wine.log" 2>&1 &
    window_with_title "Cover Page" 120 >/dev/null || fail "the installed program shows no cover (windows: $(window_titles))"
    run_setup 3 /S
    expect_same "$work/folder.before" "$installed" "the running program's folder, after the setup program,"
    local rc=0
    (cd "$installed" && wine cmd /c "Uninstall.exe /S _?=$installed_win") >>"$work/wine.log" 2>&1 || rc=$?
    [[ $rc == 3 ]] || fail "the silent uninstaller ended with $rc, not 3, while the program runs"
    expect_same "$work/folder.before" "$installed" "the running program's folder, after the uninstaller,"
    window_with_title "Cover Page" 1 >/dev/null || fail "the program no longer runs"
    wineserver -k
    wineserver -w
}

step_upgrade() {
    snapshot "$installed/VBdata" >"$work/data.before"
    cp "$start_menu/Blend Composer.lnk" "$desktop/"  # as if ticked at the first setup
    local dll
    dll=$(find "$installed" -maxdepth 1 -name 'Qt6*.dll' | sort | head -n 1)
    printf 'damaged' >>"$installed/blend-composer.exe"
    : >"$dll"
    rm "$installed/platforms/qwindows.dll"
    run_setup 0 /S
    expect_zip_files "$installed"
    expect_same "$work/data.before" "$installed/VBdata" "VBdata"
    expect_shortcut "$start_menu/Blend Composer.lnk" "$installed_win"
    expect_shortcut "$desktop/Blend Composer.lnk" "$installed_win"
    expect_data_shortcut "$installed_win"
    expect_entry DisplayVersion "$(files version "$zip_folder/blend-composer.exe" | sed 's/\.0$//')"
}

step_uninstall() {
    # The uninstaller goes on from a copy in the temporary folder and the first
    # one returns at once; the Wine server ends when the copy has.
    wine "$installed/Uninstall.exe" /S >>"$work/wine.log" 2>&1
    wineserver -w
    expect_only_data "$installed"
    expect_same "$work/data.before" "$installed/VBdata" "VBdata"
    [[ ! -e "$start_menu/Blend Composer.lnk" ]] || fail "the Start menu shortcut is still there"
    [[ ! -e "$desktop/Blend Composer.lnk" ]] || fail "the desktop shortcut is still there"
    expect_no_data_shortcut
    ! entry_value DisplayName >/dev/null || fail "the uninstall entry is still there"
}

step_folder() {
    local other_win='C:\Perfume\Blend Composer' other
    other=$(winepath -u "$other_win")
    run_setup 0 "/S /D=$other_win"
    expect_zip_files "$other"
    expect_entry InstallLocation "$other_win"
    expect_shortcut "$start_menu/Blend Composer.lnk" "$other_win"
    expect_data_shortcut "$other_win"
    run_setup 0 /S
    expect_zip_files "$other"
    expect_only_data "$installed"
    # Never used: uninstalled, nothing is left of it, not even the empty data folder.
    wine "$other/Uninstall.exe" /S >>"$work/wine.log" 2>&1
    wineserver -w
    [[ ! -e "$other" ]] || fail "$other_win is still there after uninstalling an unused copy: $(find "$other" | head -5)"
    expect_no_data_shortcut
    local folder
    for folder in 'C:\Program Files\Blend Composer' 'C:\Program Files (x86)\Blend Composer'; do
        run_setup 4 "/S /D=$folder"
        [[ ! -e "$(winepath -u "$folder")" ]] || fail "$folder was written"
    done
}

for step in language install road running upgrade uninstall folder; do
    started=$SECONDS
    "step_$step"
    echo "setup: $step passed ($((SECONDS - started)) s)"
done
