#!/usr/bin/env bash
# Builds the program (release) and starts it. Its data folder VBdata is created
# beside the program, in build/release/bin, the first time something is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --workflow --preset release
exec build/release/bin/blend-composer
