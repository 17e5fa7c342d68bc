#!/usr/bin/env bash
# Kills a game that saves in a tight loop, N times at random moments, and checks after each kill
# that the save on disk (or its backup) loads and holds one of the last two saved states.
#   scripts/kill-test.sh N [BUILD_DIR]
# Each run continues the game the previous one left, so loading a game saved just before a kill
# is tested as well. Exits non-zero at the first lost or damaged save, leaving its folder.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: $0 N [BUILD_DIR]" >&2
  exit 2
fi
runs=$1
build=${2:-build}
soak="$build/verdant-save-soak"
if [ ! -x "$soak" ]; then
  echo "$0: $soak is not built (make build)" >&2
  exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/verdant-kill-test.XXXXXX")
for ((i = 1; i <= runs; i++)); do
  "$soak" play "$dir" 2>"$dir/play.err" &
  pid=$!
  # A moment between 50 ms and 1 s: some kills land while the game is still loading.
  sleep "$(printf '0.%03d' $((50 + RANDOM % 950)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    echo "$0: run $i: the game stopped by itself:" >&2
    cat "$dir/play.err" >&2
    exit 1
  fi
  wait "$pid" 2>/dev/null || true
  if ! "$soak" check "$dir"; then
    echo "$0: run $i of $runs: save lost or damaged; the files are in $dir" >&2
    exit 1
  fi
done
saves=$(grep -c '^saved ' "$dir/soak.log" || true)
echo "kill-test: $runs kills, $saves saves, nothing lost"
rm -rf "$dir"
