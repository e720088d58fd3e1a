#!/usr/bin/env bash
# Configures and builds one configuration: build.sh asan|release
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${JOBS:-$(nproc)}   # JOBS=N limits parallel compiles
case "$kind" in
  asan)    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDDOK_SANITIZE=ON -DTIDDOK_BUILD_BENCH=OFF ;;
  release) cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release ;;
  *) echo "build.sh: unknown configuration '$kind' (asan or release)" >&2; exit 2 ;;
esac
cmake --build "build/$kind" -j "$jobs"
