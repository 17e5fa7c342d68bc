#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, verdant.js, verdant.wasm, verdant.data)
# with Debian's emscripten: first the cached SDL libraries (scripts/web/build-deps.sh), then the
# game, then the site around it (scripts/web/finish.mjs).
# Usage: scripts/web/build.sh [BUILD_DIR]; JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}
jobs=${JOBS:-$(nproc)}
deps=$(JOBS=$jobs scripts/web/build-deps.sh)
# emscripten's optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DVERDANT_WERROR=ON -DVERDANT_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$out" -j "$jobs"
# The site: hashed names for the big files, the worker, the icons, compressed copies.
node scripts/web/finish.mjs "$out"
