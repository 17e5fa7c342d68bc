#!/usr/bin/env bash
# Verifies the committed assets: every manifest entry exists, every SVG parses
# and stays within what the game's loader draws, every sound clip is a WAV.
#   tools/check-assets.sh           manifests, files, SVG structure (fast)
#   tools/check-assets.sh --full    also measures the sounds (peaks, loop seams)
#                                   and, when SDL2_image's headers are present,
#                                   loads every SVG with SDL2_image itself
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 "$root/tools/check_assets.py" "$root/assets"
if [ "${1:-}" = "--full" ]; then
  python3 "$root/tools/sound/check_sounds.py" "$root/assets/sounds" >/dev/null
  if command -v cc >/dev/null && pkg-config --exists sdl2 SDL2_image 2>/dev/null; then
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    # shellcheck disable=SC2046
    cc -O2 -o "$tmp/sdl_svg_check" "$root/tools/art/sdl_svg_check.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
    find "$root/assets/art" -name '*.svg' -print0 | xargs -0 "$tmp/sdl_svg_check" > "$tmp/out.txt"
    echo "check-assets: SDL2_image loaded $(grep -c '^OK' "$tmp/out.txt") pictures"
  else
    echo "check-assets: SDL2_image not found, skipped loading the pictures with it"
  fi
fi
