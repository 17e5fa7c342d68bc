#!/usr/bin/env bash
# Runs the browser tests against a built build-web/ (make web-test builds it first):
#   tests/web/run.sh [BUILD_DIR]
# The server's answers first (no browser), then the game played in Debian's Chromium, its saves
# across reloads, closes and tabs, and the game as an installed site (offline, a new build, the
# manifest and the worker). Every test runs; the exit status says whether all passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}
modules=$(tests/web/driver.sh)
status=0
node --test tests/web/serve-test.mjs || status=1
VERDANT_NODE_MODULES=$modules node tests/web/browser-test.mjs "$out" || status=1
# Reloads, closes, two tabs, a page hidden and back, and a browser without WebGL.
VERDANT_NODE_MODULES=$modules node tests/web/durable-test.mjs "$out" ${VERDANT_SHOT_DIR:+"$VERDANT_SHOT_DIR"} || status=1
# Export as a download and to the clipboard, import through the file picker and a paste.
VERDANT_NODE_MODULES=$modules node tests/web/save-tools-test.mjs "$out" || status=1
VERDANT_NODE_MODULES=$modules node tests/web/site-test.mjs "$out" ${VERDANT_SHOT_DIR:+"$VERDANT_SHOT_DIR"} || status=1
exit $status
