#!/usr/bin/env bash
# Fuzzes the save-file reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-save.sh SECONDS [libFuzzer options...]
# Builds in build-fuzz/ with clang, writes fresh seeds, runs for SECONDS and keeps the grown corpus
# in fuzz-out/save/corpus. Exits non-zero if the fuzzer finds a crash, leak, timeout or sanitizer
# report; the input that caused it is left in fuzz-out/save/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: $0 SECONDS [libFuzzer options...]" >&2
  exit 2
fi
seconds=$1
shift

build=${FUZZ_BUILD_DIR:-build-fuzz}
out=${FUZZ_OUT_DIR:-fuzz-out/save}
cxx=${FUZZ_CXX:-clang++}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDANT_WERROR=ON -DVERDANT_FUZZ=ON \
  -DVERDANT_BUILD_GAME=OFF -DVERDANT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target save_format_fuzz save_fuzz_seeds -j "$(nproc)"

mkdir -p "$out/seeds" "$out/corpus" "$out/artifacts"
"$build/save_fuzz_seeds" "$out/seeds"
"$build/save_format_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$@" "$out/corpus" "$out/seeds"
