#!/usr/bin/env bash
# The difficulty report: the bot plays all 200 stages as each player model (casual, novice,
# expert; docs/bot.md) on the reporting seeds from 1001 (the limits were tuned on seeds 1 to
# 300), through the Release build: 300 games a stage for the casual player and the novice,
# 50 for the expert (a game of its two-move search costs about 35 casual ones: 100 games
# a stage alone would take some 25 minutes of 8 cores), and the results
# are written to docs/difficulty.md with the chart docs/difficulty.png (gnuplot). Builds the
# Release configuration first if it is missing.
#   scripts/difficulty.sh [--jobs N] [--games K] [--expert-games K] [--keep DIR]   (runs under nice)
# --keep DIR also leaves the bot's game lines there (DIR/casual, DIR/novice, DIR/expert).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/difficulty.sh [--jobs N] [--games K] [--expert-games K] [--keep DIR]"
jobs=()
njobs=0
games=300
expert_games=50
keep=
seed=1001
number() { [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "difficulty: $1 needs a positive number ($usage)" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) number "$1" "${2:-}"; jobs=(--jobs "$2"); njobs=$2; shift 2 ;;
    --games) number "$1" "${2:-}"; games=$2; shift 2 ;;
    --expert-games) number "$1" "${2:-}"; expert_games=$2; shift 2 ;;
    --keep) [ -n "${2:-}" ] || { echo "difficulty: --keep needs a folder ($usage)" >&2; exit 2; }; keep=$2; shift 2 ;;
    *) echo "difficulty: unknown argument '$1' ($usage)" >&2; exit 2 ;;
  esac
done
command -v gnuplot >/dev/null || { echo "difficulty: gnuplot is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x build/release/tiddok-cli ] || scripts/build.sh release
cmake --build build/release --target level_maps >/dev/null   # maps from the current sources
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SECONDS=0
for persona in casual novice expert; do
  n=$games
  if [ "$persona" = expert ]; then n=$expert_games; fi
  nice -n 19 build/release/tiddok-cli autoplay --stage 0-199 --games "$n" --seed "$seed" --persona "$persona" \
    "${jobs[@]}" > "$tmp/$persona"
done
seconds=$SECONDS
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$tmp/casual" "$tmp/novice" "$tmp/expert" "$keep/"
fi
python3 tools/levelgen/report.py --casual "$tmp/casual" --novice "$tmp/novice" --expert "$tmp/expert" \
  --seed "$seed" --seconds "$seconds" --jobs "$njobs"
echo "difficulty: docs/difficulty.md and docs/difficulty.png written ($seconds s of play)"
