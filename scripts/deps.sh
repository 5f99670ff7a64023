#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any
# is missing. Needs root or sudo only when something has to be installed.
#   scripts/deps.sh            the build and the program
#   scripts/deps.sh --tests    also everything the test command runs
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6
    fonts-ipafont-gothic
)
if [[ "${1:-}" == "--tests" ]]; then
    # The fuzz preset names the clang it builds with; its runtime libraries must match.
    clang_version=$(grep -o '"clang++-[0-9]*"' CMakePresets.json | head -n 1 | tr -dc '0-9')
    packages+=(
        xvfb xauth x11-utils
        "clang-$clang_version" "libclang-rt-$clang_version-dev" "clang-format-$clang_version"
        "clang-tidy-$clang_version" libbenchmark-dev
        cups cups-client cups-bsd poppler-utils
        # A real input method for typing Japanese: ibus with its Anthy engine (a
        # Python program that needs python3-gi), on a private bus, keys via xdotool.
        ibus ibus-anthy python3-gi dbus-daemon xdotool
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
