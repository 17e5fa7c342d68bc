#!/usr/bin/env bash
# Installs what Verdant needs to build, test and run on Debian 12.
# Idempotent: it asks apt only for packages that are missing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  # the online service: HTTP, SQLite, PostgreSQL (its client library, and the server its tests
  # start), hashes and randomness; wrk for its load measurements
  libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev postgresql wrk
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  clang libclang-rt-dev clang-format
  xvfb xauth
  fonts-quicksand fonts-dejavu-core
  vorbis-tools
  # the browser build and its test: emscripten, Debian's source packages, headless Chromium
  emscripten node-acorn dpkg-dev chromium
)

# npm for the browser test's driver: Debian's, unless a Node.js that brings its own is installed.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
