#!/usr/bin/env bash
# Measures the game's start on an emulated phone network, before and after it was served as a
# site, or before and after a change (see load-bench.mjs):
#   [RUNS=N] tests/web/load-bench.sh [BUILD_DIR] [BEFORE_SITE]
# Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
VERDANT_NODE_MODULES=$(tests/web/driver.sh) node tests/web/load-bench.mjs "${1:-build-web}" ${2:+"$2"}
