#!/usr/bin/env bash
# Lists the engine's functions that no binary of this build calls: neither the game (the
# shared library the app loads), the desktop game, tiddok-cli, the tools, the tests, the
# benchmarks nor the fuzz replays.
#   engine-unused.sh [BUILD_DIR]   (default build/unused)
# Builds every target unoptimised with each function in its own section and every inline
# function kept out of line, links with --gc-sections, then prints (demangled, one a line)
# the functions defined by the engine's objects (engine/, engine/headless, engine/ui,
# engine/gles, engine/desktop) that no linked binary keeps. Virtual functions of classes that
# are made count as used (their vtable keeps them); uninstantiated templates cannot be seen.
# Code compiled only for the browser or Android (app/web, engine/android, the __EMSCRIPTEN__
# branches) is not built here: check a name against those files before removing it.
# JOBS=N limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/unused}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DTIDDOK_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="-O0 -ffunction-sections -fkeep-inline-functions" -DCMAKE_C_FLAGS="-O0 -ffunction-sections" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,--gc-sections" -DCMAKE_SHARED_LINKER_FLAGS="-Wl,--gc-sections" >/dev/null
cmake --build "$dir" -j "$jobs" >/dev/null

texts() { nm --defined-only "$@" 2>/dev/null | awk '$2 ~ /^[TtWw]$/ { print $3 }' | sort -u; }
defined=$(mktemp) kept=$(mktemp)
trap 'rm -f "$defined" "$kept"' EXIT
find "$dir" -name '*.o' \( -path '*/tiddok_engine.dir/*' -o -path '*/tiddok_gles.dir/*' \
  -o -path '*/tiddok_desktop.dir/*/engine/*' \) -print0 | xargs -0 nm --defined-only 2>/dev/null |
  awk '$2 ~ /^[TtWw]$/ { print $3 }' | sort -u >"$defined"
# Every linked program and shared library of the build.
find "$dir" -path '*/CMakeFiles' -prune -o -type f \( -perm -u+x -o -name '*.so' \) -print |
  while read -r binary; do
    [ "$(head -c 4 "$binary" | od -An -c | tr -d ' ')" = '177ELF' ] && texts "$binary"
  done | sort -u >"$kept"
# The engine's own names; lambdas' helpers and implicit constructors are left out.
comm -23 "$defined" "$kept" | c++filt | grep '^eng::' | grep -v '{lambda(' |
  grep -vE '::([A-Za-z_]+)::~?\1\(\)$' | sort -u
