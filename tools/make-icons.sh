#!/usr/bin/env bash
# Rebuilds the browser page's icons (src/platform/web/site/) from the game's own art.
# Needs rsvg-convert (Debian's librsvg2-bin); the PNGs are committed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 "$root/tools/art/make_icons.py" "$root/assets/art" "$root/src/platform/web/site"
