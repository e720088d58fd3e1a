#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, libjpeg-turbo, pugixml,
# nlohmann-json's headers, SDL2, SDL2_mixer) for WebAssembly from Debian's own source packages, once, into build/web-deps.
# The sources come through a private apt list (the system's package sources as deb-src
# entries, kept under build/web-deps/apt): no root needed, the system's apt state untouched.
# Each library is built once; delete its stamp (build/web-deps/stamps/NAME) to build it again.
# Called by scripts/web.sh; usable alone.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=${WEB_DEPS:-$ROOT/build/web-deps}
PREFIX=$DEPS/prefix
JOBS=${JOBS:-$(nproc)}
EMROOT=${EMSCRIPTEN_ROOT:-/usr/share/emscripten}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "web-deps: '$1' is missing; install the Debian package '$2' (scripts/setup.sh --web installs all)" >&2
  exit 2
}
need emcc emscripten
need node nodejs
need cmake cmake
need ninja ninja-build
need dpkg-source dpkg-dev
need apt-get apt
[ -f "$EMROOT/cmake/Modules/Platform/Emscripten.cmake" ] || {
  echo "web-deps: no Emscripten.cmake under $EMROOT (set EMSCRIPTEN_ROOT)" >&2; exit 2; }

mkdir -p "$DEPS/apt/lists/partial" "$DEPS/apt/cache/archives/partial" "$DEPS/apt/sources.list.d" \
         "$DEPS/src" "$DEPS/stamps" "$PREFIX"

# The private apt list: every Debian source the system uses, as deb-src.
APT=(-o "Dir::Etc::SourceList=$DEPS/apt/sources.list" -o "Dir::Etc::SourceParts=$DEPS/apt/sources.list.d"
     -o "Dir::State::Lists=$DEPS/apt/lists" -o "Dir::Cache=$DEPS/apt/cache" -o Debug::NoLocking=1
     -o APT::Sandbox::User="$(id -un)")
apt_sources() {
  [ -f "$DEPS/apt/updated" ] && return 0
  : > "$DEPS/apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list > "$DEPS/apt/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" > "$DEPS/apt/sources.list.d/$(basename "$f")"
  done
  if [ ! -s "$DEPS/apt/sources.list" ] && [ -z "$(ls "$DEPS/apt/sources.list.d")" ]; then
    echo "web-deps: found no Debian package source in /etc/apt to take source packages from" >&2
    exit 2
  fi
  apt-get "${APT[@]}" -qq update
  touch "$DEPS/apt/updated"
}

# fetch SRCPKG: unpacks Debian's source package (with Debian's patches) under src/, prints its folder
fetch() {
  local pkg=$1 dir
  dir=$(find "$DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)
  if [ -z "$dir" ]; then
    apt_sources
    (cd "$DEPS/src" && apt-get "${APT[@]}" -qq source "$pkg" >/dev/null) || {
      echo "web-deps: could not fetch the source package '$pkg'" >&2; exit 2; }
    dir=$(find "$DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)
  fi
  echo "$dir"
}

# A CMake configure for the WebAssembly target. The run-checks of a configure execute under
# node; Node 20's fetch makes the generated loader think it runs in a browser, so it is off.
emcmake_() {
  local src=$1 bld=$2; shift 2
  cmake -S "$src" -B "$bld" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$EMROOT/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" > "$bld.configure.log" 2>&1 || {
      echo "web-deps: configure failed, see $bld.configure.log" >&2; exit 1; }
  cmake --build "$bld" -j "$JOBS" > "$bld.build.log" 2>&1 || {
      echo "web-deps: build failed, see $bld.build.log" >&2; exit 1; }
  cmake --install "$bld" > /dev/null
}

step() {  # step NAME: run build_NAME unless its stamp exists
  local name=$1
  [ -f "$DEPS/stamps/$name" ] && return 0
  echo "web-deps: building $name"
  local t0=$SECONDS
  "build_$name"
  echo "web-deps: $name built in $((SECONDS - t0)) s"
  touch "$DEPS/stamps/$name"
}

build_zlib() {
  # Debian's zlib source lacks the folder its CMake file names: its own configure script builds it.
  local src; src=$(fetch zlib)
  rm -rf "$DEPS/build-zlib"; cp -a "$src" "$DEPS/build-zlib"
  (cd "$DEPS/build-zlib" && emconfigure ./configure --static --prefix="$PREFIX" > ../build-zlib.log 2>&1 &&
     emmake make -j "$JOBS" install >> ../build-zlib.log 2>&1) || {
    echo "web-deps: zlib failed, see $DEPS/build-zlib.log" >&2; exit 1; }
}
build_libpng() {
  local src; src=$(fetch libpng1.6)
  emcmake_ "$src" "$DEPS/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
build_libjpeg() {
  local src; src=$(fetch libjpeg-turbo)
  emcmake_ "$src" "$DEPS/build-libjpeg" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}
build_pugixml() {
  local src; src=$(fetch pugixml)
  emcmake_ "$src" "$DEPS/build-pugixml" -DPUGIXML_BUILD_TESTS=OFF
}
build_nlohmann_json() {
  # Headers only; installed with its CMake package so that find_package finds it in the prefix.
  local src; src=$(fetch nlohmann-json3)
  emcmake_ "$src" "$DEPS/build-nlohmann_json" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_sdl2() {
  local src; src=$(fetch libsdl2)
  emcmake_ "$src" "$DEPS/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
}
build_sdl2_mixer() {
  # The game's sounds are WAV files: no other decoder is built.
  local src; src=$(fetch libsdl2-mixer)
  emcmake_ "$src" "$DEPS/build-sdl2_mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  # Its CMake writes a pkg-config file for a shared build only; the game finds it through one.
  cat > "$PREFIX/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SDL2_mixer
Description: SDL2_mixer built for WebAssembly, WAV only
Version: 2.6.2
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}

for lib in zlib libpng libjpeg pugixml nlohmann_json sdl2 sdl2_mixer; do step "$lib"; done
echo "web-deps: all libraries in $PREFIX"
