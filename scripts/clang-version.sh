# Sourced by the scripts that run clang's tools (deps.sh, format.sh, tidy.sh).
# The asan preset in CMakePresets.json names the clang the project builds with;
# its format, tidy and runtime libraries must be of the same version, so the
# version is read from there, here and nowhere else.
clang_version() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    grep -o '"clang++-[0-9]*"' "$root/CMakePresets.json" | head -n 1 | tr -dc '0-9'
}
