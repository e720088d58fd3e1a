#!/usr/bin/env bash
# Configures and builds one configuration of CMakePresets.json into build/<name>:
#   build.sh release|asan|clang|fuzz
# release: the game, tools and benchmarks; asan: Debug with the sanitizers, for the tests;
# clang: a Debug build by the second compiler, for the tests; fuzz: the libFuzzer targets.
# Warnings are errors here (TIDDOK_WERROR=OFF in the environment turns that off, as
# scripts/play.sh does for a player's build); JOBS=N limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${JOBS:-$(nproc)}
case "$kind" in
  release|asan|clang|fuzz) ;;
  *) echo "build.sh: unknown configuration '$kind' (release, asan, clang or fuzz)" >&2; exit 2 ;;
esac
werror=${TIDDOK_WERROR:-ON}
case "${werror^^}" in
  ON|OFF|TRUE|FALSE|YES|NO|1|0) ;;
  *) echo "build.sh: TIDDOK_WERROR is ON or OFF, not '$werror'" >&2; exit 2 ;;
esac
cmake --preset "$kind" -DTIDDOK_WERROR="$werror"
cmake --build --preset "$kind" -j "$jobs"
