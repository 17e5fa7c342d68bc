#!/usr/bin/env bash
# Installs the browser tests' driver (playwright-core, pinned by package-lock.json) from npm once
# into the cache folder outside the repository, and prints its node_modules folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${VERDANT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/verdant-web}
npmdir=$cache/npm
want=$(cat tests/web/package.json tests/web/package-lock.json | sha256sum | cut -c1-16)
if [ "$(cat "$npmdir/.installed" 2>/dev/null)" != "$want" ]; then
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  cp tests/web/package.json tests/web/package-lock.json "$npmdir/"
  (cd "$npmdir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
  echo "$want" >"$npmdir/.installed"
fi
echo "$npmdir/node_modules"
