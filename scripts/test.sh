#!/usr/bin/env bash
# Sets up, builds and runs every test: the sanitizer build runs the test suite; the Release
# build serves the benchmarks and the tests labelled "release" (those that load our shared
# library into a process we did not build, such as the JVM).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
scripts/build.sh asan
if ctest --test-dir build/release -N -L release | grep -q 'Total Tests: [1-9]'; then
  ctest --test-dir build/release -L release --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/asan -LE release --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
# The browser build in headless Chromium (TIDDOK_SKIP_WEB=1 leaves it out).
if [ -z "${TIDDOK_SKIP_WEB:-}" ]; then
  scripts/web-test.sh
fi
