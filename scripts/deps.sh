#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any
# is missing. Needs root or sudo only when something has to be installed.
#   scripts/deps.sh            the build and the program
#   scripts/deps.sh --tests    also everything the test command runs
#   scripts/deps.sh --windows  also the Windows cross build, Wine and what
#                              scripts/windows.sh drives the program with
# The options can be given together.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=false
windows=false
for option in "$@"; do
    case $option in
        --tests) tests=true ;;
        --windows) windows=true ;;
        *) echo "deps: unknown option: $option" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6
    fonts-ipafont-gothic
)
if $tests; then
    # The asan preset names the clang it builds with; its runtime libraries and
    # linker must match.
    source scripts/clang-version.sh
    clang=$(clang_version)
    packages+=(
        xvfb xauth x11-utils python3
        "clang-$clang" "libclang-rt-$clang-dev" "lld-$clang" "clang-format-$clang"
        "clang-tidy-$clang" libbenchmark-dev
        cups cups-client cups-bsd poppler-utils
        # A real input method for typing Japanese: ibus with its Anthy engine (a
        # Python program that needs python3-gi), on a private bus, keys via xdotool.
        ibus ibus-anthy python3-gi dbus-daemon xdotool
        # A USB stick a test can pull out: exFAT through its FUSE driver on a loop device.
        exfat-fuse exfatprogs
        # A save held right before its rename, to be killed there.
        strace
    )
fi
if $windows; then
    # The mingw-w64 compilers with POSIX threads, Wine for the tests and the road,
    # dpkg-dev for Qt's source, NSIS (makensis, with its 64-bit stubs) for the
    # setup program, Python for checking the zip and the installed files, the
    # X tools the road drives and looks at the window with, localedef for the
    # Japanese locale the deep-folder road runs Wine in (Wine reads file names
    # beyond ASCII only in a UTF-8 locale), osslsigncode to sign the packages with
    # an office's certificate and openssl to make one for the signing test.
    packages+=(
        g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
        wine wine64 dpkg-dev nsis python3 xvfb xdotool x11-utils imagemagick locales
        osslsigncode openssl
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
