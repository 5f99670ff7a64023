#!/usr/bin/env bash
# Renews the screenshots of the four screens in docs/screenshots: builds the
# program's libraries with a small driver, copies the example catalogue and
# samples into a temporary program folder, and takes each screen under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
cmake --workflow --preset tools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/VBdata" docs/screenshots
cp examples/*.txt "$work/VBdata/"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
    build/tools/tools/screenshots "$work" "$PWD/docs/screenshots"
# The same at 200 %, on a screen large enough for the doubled windows.
xvfb-run -a -s "-screen 0 2560x1600x24 -dpi 96 -nolisten tcp" \
    env QT_SCALE_FACTOR=2 build/tools/tools/screenshots "$work" "$PWD/docs/screenshots"
echo "Screenshots written to docs/screenshots"
