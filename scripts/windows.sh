#!/usr/bin/env bash
# The Windows x64 program, made, tested and packed on Debian: the mingw-w64 cross
# compiler, Qt for Windows built from Debian's own qtbase source (once per
# machine, kept in a cache folder outside the repository), the tests under Wine.
# The build, the tests and the zip are the windows presets (CMakePresets.json,
# cmake/Windows.cmake); this script does what CMake cannot: the packages, Qt, the
# Wine prefix, and driving the packed and the installed program.
#
#   scripts/windows.sh            every step below, in order
#   scripts/windows.sh STEP...    only those steps
#
# Steps: deps     the Debian packages (and the source line apt-get source needs)
#        qt       Qt for Windows into the cache (skipped when already there)
#        build    the program and its tests, cross-built into build/windows
#        test     the test suite under Wine, offscreen
#        package  build/windows/blend-composer-windows-x64.zip and the setup program
#                 build/windows/blend-composer-<version>-setup-x64.exe, and the
#                 zip's folder unpacked into build/windows/package
#        e2e      the packed program under Wine in a real window on Xvfb: its road,
#                 the question before its data folder is made under the
#                 temporary folder, and the zip unpacked into a folder past 260
#                 characters named beyond code page 932
#        setup    the setup program in a fresh Wine prefix: installs, starts the
#                 installed program, upgrades over it, uninstalls (tests/windows/setup.sh)
#        startup  (only when named) start-up time under Wine against a bare Qt window
#        signing  (only when named) both packages signed with a certificate made
#                 for the run, verified, installed under Wine; a certificate that
#                 cannot sign stops the package step (tests/windows/signing.sh)
#
# BLEND_WINDOWS_QT=<prefix> uses a Qt for Windows installed elsewhere. The windows
# configure preset reads the Qt prefix from BLEND_WINDOWS_QT, which this script
# sets to the one in the cache when it is not given.
#
# The package step signs both packages when BLEND_SIGN_PKCS12 names a PKCS#12
# file: the program, every DLL, the uninstaller and the setup program.
# BLEND_SIGN_PASSWORD_FILE names the file holding its password, and
# BLEND_SIGN_TIMESTAMP_URL a timestamp server (packaging/windows/sign.sh).
set -euo pipefail
# Names given relative to where the script was started from.
for variable in BLEND_SIGN_PKCS12 BLEND_SIGN_PASSWORD_FILE; do
    [[ -z "${!variable:-}" ]] || export "$variable=$(realpath -m -- "${!variable}")"
done
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Qt for Windows must be the version of Debian's host Qt: the cross build runs the
# host's moc, rcc and uic.
host_qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true; }

# What Qt is built with. The program needs Core, Gui, Widgets, PrintSupport and
# Network (its local socket keeps one running copy a program folder, as on
# Linux); the last line's two options are what Debian's repacked 6.4 source needs
# (it has no wintab.h, and the Windows plugin needs dynamic GL unless OpenGL is off).
qt_options=(
    -DBUILD_SHARED_LIBS=ON
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/blend-composer
jobs=$(nproc)
build=build/windows
zip_name=blend-composer-windows-x64

qt_key() {
    { host_qt_version; printf '%s\n' "${qt_options[@]}"; cat cmake/mingw-w64.cmake; } |
        sha256sum | cut -c1-12
}
qt_prefix() {
    if [[ -n "${BLEND_WINDOWS_QT:-}" ]]; then
        echo "$BLEND_WINDOWS_QT"
    else
        local version
        version=$(host_qt_version)
        echo "$cache/qt-${version%%+*}-$(qt_key)"
    fi
}

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

step_deps() {
    scripts/deps.sh --tests --windows
}

# apt-get source needs a deb-src line for the archive the host's packages come
# from; add one beside the existing lines when there is none.
ensure_source_line() {
    if apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
        return
    fi
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding Debian's source packages ($codename) to apt's sources"
    as_root tee /etc/apt/sources.list.d/blend-composer-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
}

step_qt() {
    local prefix
    prefix=$(qt_prefix)
    if [[ -f "$prefix/.complete" ]]; then
        echo "Qt for Windows: $prefix"
        return
    fi
    [[ -n "${BLEND_WINDOWS_QT:-}" ]] && { echo "BLEND_WINDOWS_QT=$prefix holds no finished Qt" >&2; exit 1; }
    mkdir -p "$cache"
    # One build at a time per machine; a second run waits, then finds it done.
    exec 9>"$cache/qt.lock"
    flock 9
    if [[ -f "$prefix/.complete" ]]; then
        echo "Qt for Windows: $prefix"
        return
    fi
    local version key
    version=$(host_qt_version)
    key=$(qt_key)
    local source_dir="$cache/src-${version%%+*}"
    if [[ ! -f "$source_dir/.unpacked" ]]; then
        ensure_source_line
        rm -rf "$source_dir" && mkdir -p "$source_dir"
        (cd "$source_dir" && apt-get source -qq "qt6-base=$version")
        touch "$source_dir/.unpacked"
    fi
    local qtbase
    qtbase=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    # The toolchain file is copied beside the build, because the installed
    # qt-cmake chains to the file Qt was built with.
    local toolchain="$cache/mingw-w64-$key.cmake"
    cp cmake/mingw-w64.cmake "$toolchain"
    local qt_build="$cache/build-${version%%+*}-$key"
    echo "Building Qt ${version%%+*} for Windows into $prefix (once per machine; resumes if stopped)"
    local started=$SECONDS
    [[ -f "$qt_build/build.ninja" ]] ||
        cmake -G Ninja -S "$qtbase" -B "$qt_build" \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            "${qt_options[@]}" >"$cache/configure-$key.log"
    cmake --build "$qt_build" --parallel "$jobs"
    cmake --install "$qt_build" >/dev/null
    touch "$prefix/.complete"
    echo "Qt for Windows built in $((SECONDS - started)) s"
}

# Where the mingw runtime DLLs are (the posix-thread toolchain's).
mingw_runtime_dirs() {
    local file
    for file in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$file")"
    done | sort -u
}

step_build() {
    local prefix
    prefix=$(qt_prefix)
    [[ -f "$prefix/.complete" ]] || { echo "No Qt for Windows in $prefix: run scripts/windows.sh qt" >&2; exit 1; }
    # One build for the tests and the package: what is tested is what is packed.
    BLEND_WINDOWS_QT=$prefix cmake --workflow --preset windows
}

# A Wine of its own for the project, made once, kept with the Qt cache; the
# program's DLLs are found through WINEPATH. The tests get the same from CMake
# (cmake/Windows.cmake); the road and the start-up times get them here.
wine_environment() {
    export WINEPREFIX="$cache/wine"
    export WINEDEBUG=-all
    # No dialogs offering to install Mono or Gecko: nothing here needs them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    local dirs=("$(qt_prefix)/bin") dir path=""
    while read -r dir; do dirs+=("$dir"); done < <(mingw_runtime_dirs)
    for dir in "${dirs[@]}"; do
        path+="${path:+;}$(winepath -w "$dir" 2>/dev/null)"
    done
    export WINEPATH="$path"
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        wineboot --init >/dev/null 2>&1 || true
        wineserver --wait || true
    fi
}

step_test() {
    wine_environment
    local started=$SECONDS
    # One test at a time: Wine's server serialises much of the work anyway, and
    # two GUI tests side by side outran their time limits.
    rm -f "$build"/test-output/*.txt
    if ! ctest --preset windows; then
        # The test programs' own reports (see tests/CMakeLists.txt).
        grep -l -E '^(FAIL!|QFATAL)' "$build"/test-output/*.txt 2>/dev/null | xargs -r tail -n 60
        wineserver --kill || true
        exit 1
    fi
    echo "Tests under Wine took $((SECONDS - started)) s"
    wineserver --kill || true
}

step_package() {
    local signing=false
    if [[ -n "${BLEND_SIGN_PKCS12:-}" ]]; then
        signing=true
        # A certificate that cannot sign stops the step before anything is packed.
        packaging/windows/sign.sh check "$build/bin/blend-composer.exe" ||
            { echo "package: nothing was packed" >&2; exit 1; }
    fi
    rm -f "$build/$zip_name.zip" "$build"/blend-composer-*-setup-x64.exe
    # The signed files of an earlier run (cmake/WindowsSigning.cmake).
    rm -rf "$build/_CPack_Packages/signed"
    cpack --preset windows
    # The names must reach Windows marked as UTF-8 (bit 11 of the general purpose
    # flags), or it reads "ベース情報.txt" in the local code page, garbled.
    /usr/bin/python3 - "$build/$zip_name.zip" <<'EOF'
import sys, zipfile
entries = [e for e in zipfile.ZipFile(sys.argv[1]).infolist() if not e.filename.isascii()]
unmarked = [e.filename for e in entries if not e.flag_bits & 0x800]
if not entries or unmarked:
    sys.exit("package: names not marked as UTF-8: %s" % (unmarked or "there are no Japanese names"))
EOF
    # The road drives the program as the zip carries it.
    rm -rf "$build/package" && mkdir -p "$build/package"
    /usr/bin/python3 -m zipfile -e "$build/$zip_name.zip" "$build/package"
    # Paths past 260 characters for what Qt and Windows open by a plain path,
    # where Windows allows them.
    [[ $(/usr/bin/python3 tests/windows/windows_files.py long-paths "$build/package/$zip_name/blend-composer.exe") == true ]] ||
        { echo "package: blend-composer.exe's manifest does not say longPathAware" >&2; exit 1; }
    echo "Packed $build/$zip_name.zip ($(du -k "$build/$zip_name.zip" | cut -f1) KiB):"
    (cd "$build/package/$zip_name" && find . -type f | sort | sed 's|^\./|  |')
    local setup
    setup=$(setup_program)
    echo "Packed $setup ($(du -k "$setup" | cut -f1) KiB)"
    if $signing; then
        # Signed by whom is the verifier's question (tests/windows/signing.sh); here,
        # that nothing was left out.
        local file unsigned=()
        while IFS= read -r -d '' file; do
            rm -f "$build/signature.der"  # osslsigncode writes no file that is there
            osslsigncode extract-signature -in "$file" -out "$build/signature.der" >/dev/null 2>&1 || unsigned+=("$file")
        done < <(find "$build/package/$zip_name" "$setup" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
        rm -f "$build/signature.der"
        [[ ${#unsigned[@]} == 0 ]] || { printf 'package: not signed: %s\n' "${unsigned[@]}" >&2; exit 1; }
        echo "Signed with $BLEND_SIGN_PKCS12: the program, every DLL, the uninstaller and the setup program"
    fi
}

# The one setup program the package step made.
setup_program() {
    local found=("$build"/blend-composer-*-setup-x64.exe)
    [[ ${#found[@]} -eq 1 && -f "${found[0]}" ]] ||
        { echo "No single setup program in $build: run scripts/windows.sh package" >&2; exit 1; }
    echo "${found[0]}"
}

# The Linux program's road, once per run of this script: the sample file both
# Windows roads (the zip's and the installed program's) must match.
linux_sample=$build/e2e/samples-linux.txt
linux_road_done=false
linux_road() {
    $linux_road_done && return
    cmake --workflow --preset release >/dev/null
    local linux="$build/e2e/linux"
    rm -rf "$linux" "$linux_sample" && mkdir -p "$linux"
    cp build/release/bin/blend-composer "$linux/"
    tests/windows/road.sh "$linux" "$linux_sample" ./blend-composer
    linux_road_done=true
}

# The packed program under Wine in a real window, and the Linux program on the
# same road: their sample files must be the same bytes.
step_e2e() {
    linux_road
    wine_environment
    tests/windows/road.sh "$build/package/$zip_name" "$build/e2e/samples-windows.txt" wine blend-composer.exe
    if ! cmp "$linux_sample" "$build/e2e/samples-windows.txt"; then
        echo "The Windows program's sample file differs from the Linux program's" >&2
        exit 1
    fi
    echo "The sample files of both programs are the same bytes"
    # Run from where Explorer runs a program opened inside the zip, and from a folder of the user's own.
    tests/windows/temporary-folder.sh "$build/package/$zip_name"
    # Unzipped deep in a user's folder beyond code page 932: the same road, the
    # same sample file.
    tests/windows/deep-folder.sh "$build/$zip_name.zip" "$build/e2e/samples-deep.txt"
    if ! cmp "$linux_sample" "$build/e2e/samples-deep.txt"; then
        echo "The Windows program's sample file in the deep folder differs from the Linux program's" >&2
        exit 1
    fi
}

# The setup program as a perfumer and an office meet it, in a Wine prefix made
# for the run and thrown away after (not the project's: a setup program must be
# met by a Windows that has never seen it). The installed program finds its DLLs
# beside itself, so no WINEPATH.
step_setup() {
    local setup started=$SECONDS
    setup=$(setup_program)
    linux_road
    rm -rf "$build/setup"
    tests/windows/setup.sh "$setup" "$build/package/$zip_name" "$linux_sample" "$build/setup"
    echo "The setup program's steps under Wine took $((SECONDS - started)) s"
}

# Not one of the default steps: it packs three times more and runs the setup
# program's steps again, to show what the package step does with a certificate.
step_signing() {
    linux_road
    tests/windows/signing.sh "$linux_sample"
}

# Not one of the default steps: a figure, not a check.
step_startup() {
    wine_environment
    bench/startup/run-wine.sh "$build/bin" "${BLEND_STARTUP_RUNS:-10}"
}

run_step() {
    case $1 in
        deps) step_deps ;;
        qt) step_qt ;;
        build) step_build ;;
        test) step_test ;;
        package) step_package ;;
        e2e) step_e2e ;;
        setup) step_setup ;;
        startup) step_startup ;;
        signing) step_signing ;;
        *) echo "unknown step: $1" >&2; exit 2 ;;
    esac
}

steps=("$@")
[[ ${#steps[@]} -eq 0 ]] && steps=(deps qt build test package e2e setup)
for step in "${steps[@]}"; do
    echo "== windows: $step"
    run_step "$step"
done
