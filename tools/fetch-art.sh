#!/usr/bin/env bash
# Rebuilds every picture in assets/art/ from the Fluent Emoji Flat icon set.
# The icon set comes from the npm registry into tools/.cache/ (ignored by git);
# only the composed SVGs and the manifests are committed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$root/tools/.cache/iconify"
version="1.2.6"
icons="$cache/node_modules/@iconify-json/fluent-emoji-flat/icons.json"

installed=""
if [ -f "$cache/node_modules/@iconify-json/fluent-emoji-flat/package.json" ]; then
  installed="$(node -p "require('$cache/node_modules/@iconify-json/fluent-emoji-flat/package.json').version" 2>/dev/null || true)"
fi
if [ "$installed" != "$version" ]; then
  mkdir -p "$cache"
  [ -f "$cache/package.json" ] || echo '{"name":"verdant-art-cache","private":true}' > "$cache/package.json"
  (cd "$cache" && npm install --no-audit --no-fund --silent "@iconify-json/fluent-emoji-flat@$version")
fi

python3 "$root/tools/art/build_art.py" "$icons" "$root/assets/art"

# the set ships no licence file of its own; keep ours unless a future version does
pkg_license="$cache/node_modules/@iconify-json/fluent-emoji-flat/LICENSE"
if [ -f "$pkg_license" ]; then
  cp "$pkg_license" "$root/assets/art/LICENSE-FluentEmoji.txt"
fi
