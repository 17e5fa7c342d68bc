#!/usr/bin/env bash
# Rebuilds the sound bank in assets/sounds/ and measures it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 "$root/tools/sound/synth.py" "$root/assets/sounds"
python3 "$root/tools/sound/check_sounds.py" "$root/assets/sounds"
