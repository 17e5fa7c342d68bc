#!/usr/bin/env bash
# Runs the browser test against a built build-web/ (make web-test builds it first):
#   tests/web/run.sh [BUILD_DIR]
# The test's driver (playwright-core, pinned by package-lock.json) is installed from npm once
# into the cache folder outside the repository; Debian's Chromium plays the page.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}
cache=${VERDANT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/verdant-web}
npmdir=$cache/npm
want=$(cat tests/web/package.json tests/web/package-lock.json | sha256sum | cut -c1-16)
if [ "$(cat "$npmdir/.installed" 2>/dev/null)" != "$want" ]; then
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  cp tests/web/package.json tests/web/package-lock.json "$npmdir/"
  (cd "$npmdir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  echo "$want" >"$npmdir/.installed"
fi
status=0
VERDANT_NODE_MODULES=$npmdir/node_modules node tests/web/browser-test.mjs "$out" || status=1
# Reloads, closes, two tabs, a page hidden and back, and a browser without WebGL.
VERDANT_NODE_MODULES=$npmdir/node_modules node tests/web/durable-test.mjs "$out" ${VERDANT_SHOT_DIR:+"$VERDANT_SHOT_DIR"} || status=1
exit $status
