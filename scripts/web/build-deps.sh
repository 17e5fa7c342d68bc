#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and what
# they need: FreeType, libpng, zlib) from Debian's source packages with Debian's emscripten, into
# a cache folder outside the repository:
#   scripts/web/build-deps.sh            # prints the prefix to link against
# The cache is ${VERDANT_WEB_CACHE:-~/.cache/verdant-web}. A second run finds it complete and
# returns at once; a missing or half-built cache, or a change to this script, rebuilds it.
# Nothing is fetched from anywhere but the machine's Debian archive: emscripten's own SDL ports
# would be downloaded from the internet, so they are not used.
#
# Only what the game uses is built: static libraries at -O2, SDL2 without joysticks, haptics,
# sensors, power or locale queries, SDL2_image with PNG and SVG,
# SDL2_mixer with WAV and its built-in Ogg Vorbis decoder, FreeType without HarfBuzz, brotli,
# bzip2 or PNG glyphs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${VERDANT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/verdant-web}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}
# The recipe's fingerprint: this script and the emscripten version. A change rebuilds.
recipe=$( (cat "$0"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)
stamp=$prefix/.complete-$recipe

log() { echo "web-deps: $*" >&2; }

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

for tool in emcc emcmake dpkg-source; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    log "$tool is missing (scripts/install-deps.sh installs emscripten and dpkg-dev)"
    exit 1
  fi
done

# --- source lines -----------------------------------------------------------------------------
# apt-get source needs deb-src entries. They are added for the same archives and suites as the
# machine's own Debian lines (third-party archives are left out), once.
srcfile=/etc/apt/sources.list.d/verdant-web-src.sources
add_deb_src() {
  local tmp
  tmp=$(mktemp)
  {
    # deb822 files: copy each Debian "Types: deb" stanza as "Types: deb-src".
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      [ "$f" = "$srcfile" ] && continue
      awk 'BEGIN { RS=""; ORS="\n\n" }
           /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian\.org/ {
             gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    # one-line sources.list entries for Debian archives
    if [ -f /etc/apt/sources.list ]; then
      awk '$1 == "deb" && /debian\.org/ { $1 = ""; sub(/^ /, "");
             n = split($0, a, " "); opts = ""; i = 1;
             if (a[1] ~ /^\[/) { opts = a[1]; i = 2 }
             uri = a[i]; suite = a[i+1]; comps = "";
             for (j = i + 2; j <= n; j++) comps = comps " " a[j];
             print "Types: deb-src\nURIs: " uri "\nSuites: " suite "\nComponents:" comps "\n" }' /etc/apt/sources.list
    fi
  } >"$tmp"
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    log "no Debian archive found in the apt sources to take deb-src lines from"
    exit 1
  fi
  if ! cmp -s "$tmp" "$srcfile" 2>/dev/null; then
    log "adding deb-src lines ($srcfile)"
    $SUDO install -m 0644 "$tmp" "$srcfile"
    $SUDO apt-get update -qq
  fi
  rm -f "$tmp"
}
add_deb_src

# --- sources ----------------------------------------------------------------------------------
srcdir=$cache/src
mkdir -p "$srcdir"

# Fetches and unpacks one source package into $srcdir/PKG (once). When the newest version's files
# are not on the mirror, older versions the archive lists are tried in turn.
fetch() {
  local pkg=$1 dir=$srcdir/$1
  [ -f "$dir/.unpacked" ] && return 0
  rm -rf "$dir" "$srcdir/dl-$pkg"
  mkdir -p "$srcdir/dl-$pkg"
  local versions v ok=""
  versions=$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -u -r -V)
  for v in "" $versions; do
    local wanted=$pkg
    [ -n "$v" ] && wanted="$pkg=$v"
    if (cd "$srcdir/dl-$pkg" && apt-get source --download-only -qq "$wanted" >/dev/null 2>&1); then
      ok=$wanted
      break
    fi
    rm -f "$srcdir/dl-$pkg"/*
  done
  if [ -z "$ok" ]; then
    log "cannot download the source package $pkg"
    exit 1
  fi
  local dsc
  dsc=$(ls "$srcdir/dl-$pkg"/*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  touch "$dir/.unpacked"
  rm -rf "$srcdir/dl-$pkg"
  log "unpacked $ok"
}

pkgs=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
for p in "${pkgs[@]}"; do fetch "$p"; done

# --- build ------------------------------------------------------------------------------------
# A fresh prefix each time the recipe changes, so nothing stale is linked.
rm -rf "$prefix" "$cache/build"
mkdir -p "$prefix" "$cache/build"
export CFLAGS="-O2"
export CXXFLAGS="-O2"
# The optimised link step runs emscripten's JS optimiser, which needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake_build() {
  local name=$1 src=$2
  shift 2
  local b=$cache/build/$name
  log "building $name"
  emcmake cmake -S "$src" -B "$b" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$b.log" 2>&1 \
    || { tail -40 "$b.log" >&2; log "configuring $name failed (log: $b.log)"; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 \
    || { tail -40 "$b.log" >&2; log "building $name failed (log: $b.log)"; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 \
    || { tail -40 "$b.log" >&2; log "installing $name failed (log: $b.log)"; exit 1; }
}

# zlib: its own configure makes the static library alone.
(
  log "building zlib"
  b=$cache/build/zlib
  cp -a "$srcdir/zlib" "$b"
  cd "$b"
  { emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && emmake make install; } \
    >"$b.log" 2>&1 || { tail -40 "$b.log" >&2; log "building zlib failed"; exit 1; }
)

cmake_build libpng "$srcdir/libpng1.6" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build freetype "$srcdir/freetype" \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build sdl2 "$srcdir/libsdl2" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_INSTALL_TESTS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF -DSDL_OPENGL=OFF

cmake_build sdl2_image "$srcdir/libsdl2-image" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build sdl2_ttf "$srcdir/libsdl2-ttf" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

cmake_build sdl2_mixer "$srcdir/libsdl2-mixer" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

rm -rf "$cache/build"
touch "$stamp"
log "done: $prefix"
echo "$prefix"
