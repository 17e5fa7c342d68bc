#!/usr/bin/env bash
# Rebuilds the sound bank in assets/sounds/ and measures it: the clips are synthesised as WAV
# into a temporary folder and checked there, then encoded to Ogg Vorbis (oggenc, from the
# Debian package vorbis-tools) and checked again as the game will decode them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/sound/synth.py" "$tmp"
python3 "$root/tools/sound/check_sounds.py" "$tmp"
python3 "$root/tools/sound/encode_ogg.py" "$tmp" "$root/assets/sounds"
python3 "$root/tools/sound/check_sounds.py" "$root/assets/sounds"
