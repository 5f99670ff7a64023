#!/usr/bin/env bash
# Builds the program and installs it as a portable folder (default ~/BlendComposer),
# then adds it to your desktop's application menu. Usage: scripts/install.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-$HOME/BlendComposer}
scripts/deps.sh
cmake --workflow --preset release
cmake --install build/release --prefix "$folder"
"$folder/register-menu.sh"
