#!/usr/bin/env bash
# The difficulty report: the bot plays all 200 stages as each player model (casual, novice,
# expert; docs/bot.md), 100 games a stage on the reporting seeds 1001 to 1100 (the limits were
# tuned on seeds 1 to 100), through the Release build, and the results are written to
# docs/difficulty.md with the chart docs/difficulty.png (gnuplot). Builds the Release
# configuration first if it is missing.
#   scripts/difficulty.sh [--jobs N] [--games K] [--expert-games K]   (runs under nice)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=()
games=100
expert_games=
seed=1001
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) [ -n "${2:-}" ] || { echo "difficulty: --jobs needs a number" >&2; exit 2; }; jobs=(--jobs "$2"); shift 2 ;;
    --games) [ -n "${2:-}" ] || { echo "difficulty: --games needs a number" >&2; exit 2; }; games=$2; shift 2 ;;
    --expert-games) [ -n "${2:-}" ] || { echo "difficulty: --expert-games needs a number" >&2; exit 2; }; expert_games=$2; shift 2 ;;
    *) echo "difficulty: unknown argument '$1' (usage: scripts/difficulty.sh [--jobs N] [--games K] [--expert-games K])" >&2; exit 2 ;;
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
  if [ "$persona" = expert ] && [ -n "$expert_games" ]; then n=$expert_games; fi
  nice -n 19 build/release/tiddok-cli autoplay --stage 0-199 --games "$n" --seed "$seed" --persona "$persona" \
    "${jobs[@]}" > "$tmp/$persona"
done
seconds=$SECONDS
python3 tools/levelgen/report.py --casual "$tmp/casual" --novice "$tmp/novice" --expert "$tmp/expert" \
  --seed "$seed" --seconds "$seconds"
echo "difficulty: docs/difficulty.md and docs/difficulty.png written ($seconds s of play)"
