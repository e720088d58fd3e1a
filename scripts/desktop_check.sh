#!/usr/bin/env bash
# End-to-end check of the desktop game through the README's play command, in a virtual X
# server: scripts/play.sh (setup, Release build, build/release/tiddok) opens stage 4 with
# --stage, a script presses the two cells of the board's hint with the mouse, and the state
# dumps and the recorded SDL_mixer calls (SDL's dummy audio driver) must show the board come
# up, the gems swap, explode and fall, and the effects play. Exit 0 when all of it holds.
#   usage: scripts/desktop_check.sh [STAGE]      (default 4; 0-based)
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-4}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "desktop_check: xvfb-run is missing (scripts/setup.sh installs the xvfb package)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  scripts/play.sh --stage "$stage" --seed 1 --fixed-dt --record-audio --stats \
    --script tests/app/desktop/fixtures/swap.script --data-dir "$work/data" \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
if [ "$status" != 0 ]; then
  echo "desktop_check: scripts/play.sh exited with status $status" >&2
  tail -n 20 "$work/err.txt" >&2
  exit 1
fi

python3 - "$work/out.txt" "$stage" <<'EOF'
import json, sys

lines = open(sys.argv[1]).read().splitlines()
dumps = {}
for line in lines:
    if line.startswith("{"):
        d = json.loads(line)
        dumps[d["label"]] = d
problems = []
def need(ok, what):
    if not ok:
        problems.append(what)

board, swapped, after = (dumps.get(k) for k in ("board", "swapped", "after"))
need(board and swapped and after, "dumps board, swapped and after are all there")
if board and swapped and after:
    need(board["scene"] == "GameScene" and board["settled"], "the board came up and waited for the player")
    need(sum(1 for g in board["gems"] if g) >= 60, "the board is filled with gems")
    need(len(board["hint"]) >= 3, "the board showed a hint")
    need(swapped["movesMade"] == 1, "the mouse swap was taken as a move")
    need(swapped["gems"] != board["gems"], "the gems moved")
    need(after["settled"] and after["score"] > 0, "the line exploded and scored")
    need(after["gems"] != swapped["gems"], "gems fell into the cleared cells")
    played = [c for d in (board, swapped, after) for c in d["mixer"] if c.startswith("Mix_PlayChannel ")]
    need(any("sounds/bomb_" in c for c in played), "an explosion sound (bomb_*) was played")
    need(any("sounds/gem_collider" in c for c in played), "the falling gems' landing sound was played")
need("placeholders: 0" in lines, "no placeholder was drawn")
if problems:
    print("desktop_check: failed: " + "; ".join(problems), file=sys.stderr)
    print("\n".join(lines), file=sys.stderr)
    sys.exit(1)
print("desktop_check: stage %s: the board waited at frame %d, the hint swap scored %d by frame %d; effects: %s" % (
    sys.argv[2], board["frame"], after["score"], after["frame"],
    ", ".join(sorted({c.split()[1].split("/")[-1] for c in played}))))
EOF
