#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the project's own sources:
# the files git knows, not the code Qt's moc generates into the build folder.
# Usage: scripts/tidy.sh [build folder]   (default build/tidy, configured here)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/tidy}
if [[ ! -f "$build/compile_commands.json" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBLEND_TESTS=ON -DBLEND_BENCH=ON -DBLEND_TOOLS=ON >/dev/null
fi
# The moc outputs and generated headers must exist before their includers are checked.
cmake --build "$build" >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "${sources[@]/#/$PWD/}" >"$log" 2>/dev/null || true
if grep -E "warning:|error:" "$log"; then
    echo "clang-tidy: findings above" >&2
    exit 1
fi
echo "clang-tidy: clean"
