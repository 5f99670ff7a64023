#!/bin/sh
# Runs a test that needs a real X server (pixels, titles, input methods, windows
# raised). Without one (no DISPLAY) the test is skipped, with exit code 77, so that
# `ctest --preset test` runs anywhere; scripts/test.sh runs them under Xvfb.
if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: needs an X server (run under xvfb-run, as scripts/test.sh does)"
    exit 77
fi
exec "$@"
