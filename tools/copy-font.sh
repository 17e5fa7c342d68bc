#!/usr/bin/env bash
# Copies the game's font (Quicksand, SIL Open Font License 1.1) from Debian's
# fonts-quicksand package into assets/fonts/, with its licence text.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src=/usr/share/fonts/truetype/quicksand
doc=/usr/share/doc/fonts-quicksand/copyright
if [ ! -d "$src" ]; then
  echo "copy-font: $src is missing; install the Debian package fonts-quicksand" >&2
  exit 1
fi
dst="$root/assets/fonts"
mkdir -p "$dst"
# Regular and Bold are the weights the game draws with.
for weight in Regular Bold; do
  cp "$src/Quicksand-$weight.ttf" "$dst/"
done

# The Debian copyright file carries the upstream copyright line and the full
# OFL 1.1 text in its indented form; write it back out as a plain licence file.
{
  echo "Quicksand font"
  grep -m1 '^Copyright:' "$doc" | sed 's/^Copyright: */Copyright (c) /'
  echo
  echo "This Font Software is licensed under the SIL Open Font License, Version 1.1."
  echo "This license is copied below, and is also available with a FAQ at:"
  echo "https://openfontlicense.org"
  echo
  echo "-----------------------------------------------------------"
  echo "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"
  echo "-----------------------------------------------------------"
  echo
  awk '/^License: OFL-1.1/{f=1; next} f && /^[^ ]/{exit} f' "$doc" | sed -e 's/^ //' -e 's/^\.$//'
} > "$dst/OFL.txt"
echo "copy-font: $(ls "$dst"/*.ttf | wc -l) font files and OFL.txt in $dst"
