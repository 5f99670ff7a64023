#!/usr/bin/env bash
# Formats the project's C++ sources with the repository's .clang-format.
#   scripts/format.sh           rewrites every file that differs
#   scripts/format.sh --check   changes nothing; fails, naming the files, when any differs
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/clang-version.sh
version=$(clang_version)
tool=clang-format-$version
if ! command -v "$tool" >/dev/null; then
    echo "format: $tool is not installed (scripts/deps.sh --tests installs it)" >&2
    exit 2
fi
# New files too, before they are added.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [[ "${1:-}" == --check ]]; then
    differing=()
    for file in "${sources[@]}"; do
        if ! "$tool" --style=file "$file" | cmp -s - "$file"; then
            differing+=("$file")
        fi
    done
    if [[ ${#differing[@]} -gt 0 ]]; then
        printf 'format: differs from .clang-format: %s\n' "${differing[@]}" >&2
        echo "format: run scripts/format.sh to fix" >&2
        exit 1
    fi
    echo "format: clean"
else
    "$tool" --style=file -i "${sources[@]}"
fi
