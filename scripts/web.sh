#!/usr/bin/env bash
# The game in a web browser.
#   scripts/web.sh                 installs what is missing (Debian's emscripten, nodejs,
#                                  dpkg-dev, through scripts/setup.sh --web), builds the native
#                                  Release tree for its assets, the libraries once into
#                                  build/web-deps, and the page into build/web:
#                                  tiddok.html, tiddok.js, tiddok.wasm, tiddok.data
#   scripts/web.sh --serve [PORT]  serves build/web on 127.0.0.1 (default port 8080) and
#                                  prints the address to open
# A missing tool or source says what to install and exits with status 2.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build/web
DEPS=${WEB_DEPS:-$ROOT/build/web-deps}
EMROOT=${EMSCRIPTEN_ROOT:-/usr/share/emscripten}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

usage() {
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
}

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then usage; exit 0; fi

if [ "${1:-}" = "--serve" ]; then
  port=${2:-8080}
  case "$port" in ''|*[!0-9]*) echo "web.sh: --serve takes a port number, not '$port'" >&2; exit 2 ;; esac
  if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "web.sh: --serve takes a port from 1 to 65535, not '$port'" >&2; exit 2
  fi
  [ -f "$OUT/tiddok.html" ] || { echo "web.sh: no build in $OUT; run scripts/web.sh first" >&2; exit 2; }
  command -v python3 >/dev/null 2>&1 || { echo "web.sh: --serve needs python3 (Debian package python3)" >&2; exit 2; }
  exec python3 "$ROOT/scripts/web_serve.py" "$OUT" "$port"
fi
if [ $# -gt 0 ]; then echo "web.sh: unknown argument '$1' (see scripts/web.sh --help)" >&2; exit 2; fi

scripts/setup.sh --web
for tool in emcc:emscripten node:nodejs dpkg-source:dpkg-dev cmake:cmake ninja:ninja-build; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || {
    echo "web.sh: '${tool%%:*}' is missing; install the Debian package '${tool#*:}'" >&2; exit 2; }
done

# The assets: drawn, synthesised and compiled by the native tools of the Release tree.
scripts/build.sh release >/dev/null
echo "web.sh: native assets in build/release/assets"

scripts/web-deps.sh
PREFIX=$DEPS/prefix

# The page. The configure's run-checks execute under node, whose fetch is off (Node 20's
# fetch makes the generated loader think it runs in a browser).
PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig" PKG_CONFIG_PATH="" \
cmake -S . -B build/web-tree -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$EMROOT/cmake/Modules/Platform/Emscripten.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DTIDDOK_HOST_ASSET_DIR="$ROOT/build/release/assets" > build/web-tree.configure.log 2>&1 || {
    tail -n 20 build/web-tree.configure.log >&2
    echo "web.sh: configure failed, see build/web-tree.configure.log" >&2; exit 1; }
cmake --build build/web-tree -j "${JOBS:-$(nproc)}" --target tiddok_web
mkdir -p "$OUT"
for f in tiddok.html tiddok.js tiddok.wasm tiddok.data; do
  cp "build/web-tree/$f" "$OUT/$f.new" && mv "$OUT/$f.new" "$OUT/$f"
done
echo "web.sh: the page is in build/web ($(du -k "$OUT/tiddok.wasm" | cut -f1) KB of code," \
     "$(du -k "$OUT/tiddok.data" | cut -f1) KB of assets); serve it with scripts/web.sh --serve"
