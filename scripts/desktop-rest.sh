#!/usr/bin/env bash
# Idle CPU and resident memory of the desktop game, old and new binaries alternating in one run:
#   scripts/desktop-rest.sh OLD_TIDDOK NEW_TIDDOK [ROUNDS]
# Each run starts the game in its own Xvfb server (muted, a fresh data folder), lets it settle
# for SETTLE seconds (default 12), then reads the process's CPU time over MEASURE seconds
# (default 10) and its resident memory (VmRSS) at the end, on the title menu and on stage 1
# waiting for the player (--stage 0 --no-intro). Prints one line per run and the medians.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_TIDDOK NEW_TIDDOK [ROUNDS]" >&2; exit 2; }
old=$1 new=$2 rounds=${3:-3}
settle=${SETTLE:-12} measure=${MEASURE:-10}
for b in "$old" "$new"; do [ -x "$b" ] || { echo "$0: $b is not an executable" >&2; exit 2; }; done
command -v xvfb-run >/dev/null || { echo "$0: xvfb-run is needed (apt-get install xvfb)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
hz=$(getconf CLK_TCK)

# run BINARY SCENE-ARGS... : prints "cpu% rss_mb"
run() {
  local bin=$1; shift
  local data; data=$(mktemp -d -p "$tmp")
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --mute --data-dir "$data" "$@" >/dev/null 2>&1 &
  local wrapper=$! pid=""
  for _ in $(seq 50); do
    pid=$(pgrep -n -P "$(pgrep -n -P "$wrapper" -f . || echo 0)" -x "$(basename "$bin")" 2>/dev/null || true)
    [ -z "$pid" ] && pid=$(pgrep -n -x "$(basename "$bin")" -P "$wrapper" 2>/dev/null || true)
    [ -n "$pid" ] && break
    sleep 0.2
  done
  [ -n "$pid" ] || { echo "$0: the game did not start" >&2; kill "$wrapper" 2>/dev/null; return 1; }
  sleep "$settle"
  local t0; t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$measure"
  local t1; t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local rss; rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$wrapper" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$measure" -v r="$rss" 'BEGIN {printf "%.1f %.1f\n", 100 * (b - a) / hz / s, r / 1024}'
}

declare -A cpu rss
for scene in menu board; do
  args=(); [ "$scene" = board ] && args=(--stage 0 --no-intro)
  for r in $(seq "$rounds"); do
    for which in old new; do
      bin=$old; [ "$which" = new ] && bin=$new
      read -r c m < <(run "$bin" "${args[@]}")
      echo "$scene $which round $r: cpu ${c}% of a core, resident ${m} MB"
      cpu[$scene.$which]+="$c "; rss[$scene.$which]+="$m "
    done
  done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for scene in menu board; do
  for which in old new; do
    echo "median $scene $which: cpu $(echo "${cpu[$scene.$which]}" | median)% of a core, resident $(echo "${rss[$scene.$which]}" | median) MB"
  done
done
