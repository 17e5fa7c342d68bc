#!/usr/bin/env bash
# Runs the browser tests against a built build-web/ (make web-test builds it first):
#   tests/web/run.sh [BUILD_DIR]
# The server's answers first (no browser), then the game played in Debian's Chromium, then the
# game as an installed site (offline, a new build, the manifest and the worker).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}
modules=$(tests/web/driver.sh)
node --test tests/web/serve-test.mjs
VERDANT_NODE_MODULES=$modules node tests/web/browser-test.mjs "$out"
VERDANT_NODE_MODULES=$modules node tests/web/site-test.mjs "$out"
