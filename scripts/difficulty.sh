#!/usr/bin/env bash
# The difficulty report: the bot plays all 200 stages, 20 games each (seeds 1 to 20), through
# the Release build, and the results are written to docs/difficulty.md with the chart
# docs/difficulty.png (gnuplot). Builds the Release configuration first if it is missing.
#   scripts/difficulty.sh [--jobs N]     (default: every core; runs under nice)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=()
if [ "${1:-}" = "--jobs" ] && [ -n "${2:-}" ]; then jobs=(--jobs "$2"); fi
command -v gnuplot >/dev/null || { echo "difficulty: gnuplot is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x build/release/tiddok-cli ] || scripts/build.sh release
cmake --build build/release --target level_maps >/dev/null   # maps from the current sources
out=$(mktemp)
trap 'rm -f "$out"' EXIT
SECONDS=0
nice -n 19 build/release/tiddok-cli autoplay --stage 0-199 --games 20 --seed 1 "${jobs[@]}" --summary-only > "$out"
seconds=$SECONDS
python3 tools/levelgen/report.py "$out" --seconds "$seconds"
echo "difficulty: docs/difficulty.md and docs/difficulty.png written ($seconds s of play)"
