#!/usr/bin/env bash
# Configures and builds one configuration: build.sh asan|release|clang (clang: a Debug build by
# the second compiler, for the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${JOBS:-$(nproc)}   # JOBS=N limits parallel compiles
case "$kind" in
  asan)    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDDOK_SANITIZE=ON -DTIDDOK_BUILD_BENCH=OFF ;;
  release) cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release ;;
  clang)   cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
                 -DCMAKE_CXX_COMPILER=clang++ -DTIDDOK_BUILD_BENCH=OFF -DTIDDOK_WERROR=OFF ;;
  *) echo "build.sh: unknown configuration '$kind' (asan, release or clang)" >&2; exit 2 ;;
esac
cmake --build "build/$kind" -j "$jobs"
