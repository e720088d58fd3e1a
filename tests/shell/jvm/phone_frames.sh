#!/usr/bin/env bash
# phone_frames.sh GAME REFS JAVA [ARGS...]: the desktop game's screenshots of frames 300, 600,
# 800 and 860 of one repeatable run (seed 1, 1/60 s frames, a fresh data folder, a 540 x 960
# window) under one script of input: the gift offer closed, Play tapped, the back key on the
# map. They go to REFS/desktop_N.png; then the JVM command runs, which plays the same input
# through the shipped library's natives and compares its frames with them (PhoneFrames).
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: phone_frames.sh GAME REFS JAVA [ARGS...]" >&2
  exit 2
fi
game=$1
refs=$2
shift 2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "phone_frames: xvfb-run is missing (scripts/setup.sh installs the xvfb package)" >&2
  exit 1
fi
rm -rf "$refs"
mkdir -p "$refs"
# Input lands one frame after its step runs: close in frame 302, Play in 403, back in 604.
cat > "$refs/phone.script" <<'SCRIPT'
frames 300
click 463 268
frames 100
click 270 480
frames 200
key escape
SCRIPT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  set -e
  game=$1 refs=$2
  for n in 300 600 800 860; do
    rm -rf "$refs/data"
    "$game" --data-dir "$refs/data" --seed 1 --fixed-dt --mute --window 540x960 \
        --script "$refs/phone.script" --frames "$n" --screenshot "$refs/desktop_$n.png" 2>"$refs/desktop_$n.log"
  done' phone_frames "$game" "$refs"
exec "$@"
