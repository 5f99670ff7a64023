#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the project's own sources:
# the files git knows, not the code Qt's moc generates into the build folder.
# Fails on any finding, and when clang-tidy itself is missing or fails to run.
# Usage: scripts/tidy.sh [build folder]   (default build/test, configured here
# with the "test" preset, which compiles the tests, benchmarks and tools too;
# another folder must be configured already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
source scripts/clang-version.sh
version=$(clang_version)
runner=run-clang-tidy-$version
for tool in "$runner" "clang-tidy-$version"; do
    if ! command -v "$tool" >/dev/null; then
        echo "tidy: $tool is not installed (scripts/deps.sh --tests installs it)" >&2
        exit 2
    fi
done
if [[ ! -f "$build/compile_commands.json" ]]; then
    if [[ "$build" != build/test ]]; then
        echo "tidy: $build is not configured (no compile_commands.json)" >&2
        exit 2
    fi
    cmake --preset test >/dev/null
fi
log=$(mktemp)
database=$(mktemp -d)
trap 'rm -rf "$log" "$database"' EXIT
# The moc outputs and generated headers must exist before their includers are checked.
if ! cmake --build "$build" >"$log" 2>&1; then
    cat "$log" >&2
    echo "tidy: $build does not build" >&2
    exit 1
fi
# The build's precompiled headers are GCC's, which clang cannot read: clang-tidy
# gets the same commands without them (every source includes what it uses).
python3 - "$build/compile_commands.json" "$database/compile_commands.json" <<'EOF_PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
json.dump(commands, open(sys.argv[2], "w"))
EOF_PY
# The libFuzzer targets build only with clang's fuzzer flags (the "asan" preset).
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
status=0
"$runner" -clang-tidy-binary "clang-tidy-$version" -p "$database" -quiet -j "${BLEND_TIDY_JOBS:-$(nproc)}" \
    "${sources[@]/#/$PWD/}" >"$log" 2>&1 || status=$?
if grep -E "(warning|error):" "$log"; then
    echo "tidy: findings above" >&2
    exit 1
fi
if [[ $status -ne 0 ]]; then
    cat "$log" >&2
    echo "tidy: clang-tidy failed to run (exit $status)" >&2
    exit 1
fi
echo "tidy: clean"
