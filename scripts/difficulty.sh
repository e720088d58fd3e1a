#!/usr/bin/env bash
# The difficulty report: the bot plays all 200 stages, 20 games each (seeds 1 to 20), through
# the Release build, and the results are written to docs/difficulty.md with the chart
# docs/difficulty.png (gnuplot). Builds the Release configuration first if it is missing.
#   scripts/difficulty.sh [--jobs N] [--games K] [other autoplay options]
# The options go to `tiddok-cli autoplay` after the defaults (every core, 20 games, seed 1),
# so they replace them; its long-lived workers play the games. Runs under nice.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v gnuplot >/dev/null || { echo "difficulty: gnuplot is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x build/release/tiddok-cli ] || scripts/build.sh release
cmake --build build/release --target level_maps >/dev/null   # maps from the current sources
out=$(mktemp)
trap 'rm -f "$out"' EXIT
SECONDS=0
nice -n 19 build/release/tiddok-cli autoplay --stage 0-199 --games 20 --seed 1 "$@" --summary-only > "$out"
seconds=$SECONDS
python3 tools/levelgen/report.py "$out" --seconds "$seconds"
echo "difficulty: docs/difficulty.md and docs/difficulty.png written ($seconds s of play)"
