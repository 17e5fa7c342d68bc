#!/usr/bin/env bash
# Measures the game's start on an emulated phone network, before and after it was served as a
# site (see load-bench.mjs): tests/web/load-bench.sh [BUILD_DIR]. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
VERDANT_NODE_MODULES=$(tests/web/driver.sh) node tests/web/load-bench.mjs "${1:-build-web}"
