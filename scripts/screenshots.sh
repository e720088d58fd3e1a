#!/usr/bin/env bash
# Makes every picture of docs/screenshots (the README's and docs/desktop.md's) with the Release
# game under Xvfb, each from a fresh player, a fixed seed and fixed frame steps, so the same
# tree gives the same pictures; then the sheet of the first ten minutes (first_ten_minutes.png).
# Usage: scripts/screenshots.sh [OUT_DIR] (default docs/screenshots); GAME=path/to/tiddok and
# CLI=path/to/tiddok-cli choose the binaries (default build/release). Needs xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
game=${GAME:-$root/build/release/tiddok}
cli=${CLI:-$root/build/release/tiddok-cli}
for b in "$game" "$cli"; do
  [ -x "$b" ] || { echo "screenshots: $b is not built (scripts/build.sh release)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Maps made for the pictures from stage 10's source: one move left (the continue offer), goals
# of three gems (a quick win).
sed 's/^steps .*/steps          1/' "$root/assets/levels/m9.level" > "$work/one_move.level"
sed -e 's/^steps .*/steps          6/' -e 's/^\(WIN_[A-Z_0-9]*\) *[0-9]*/\1    3/' "$root/assets/levels/m9.level" > "$work/quick_win.level"
"$cli" level build "$work/one_move.level" -o "$work/one_move.map" >/dev/null
"$cli" level build "$work/quick_win.level" -o "$work/quick_win.map" >/dev/null

n=0
# shot NAME FRAMES SCRIPT [GAME OPTIONS...]: FRAMES frames of a fresh game, the last one kept.
shot() {
  local name=$1 frames=$2 script=$3
  shift 3
  n=$((n + 1))
  printf '%b' "$script" > "$work/$n.script"
  local file=$out/$name.png
  case "$name" in /*) file=$name.png ;; esac  # a full path: a picture of the sheet only
  local args=(--seed 1 --fixed-dt --mute --stats --data-dir "$work/data$n" --frames "$frames" --screenshot "$file")
  [ -n "$script" ] && args+=(--script "$work/$n.script")
  # Once more when a run fails: a virtual X server shared with other runs can go away.
  if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "${args[@]}" "$@" > "$work/$n.out" 2>&1 &&
     ! { rm -rf "$work/data$n"; xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "${args[@]}" "$@" > "$work/$n.out" 2>&1; }; then
    echo "screenshots: $name failed:" >&2
    cat "$work/$n.out" >&2
    exit 1
  fi
  grep -q "^placeholders: 0$" "$work/$n.out" || { echo "screenshots: $name drew placeholders" >&2; exit 1; }
  echo "screenshots: $(basename "$file")"
}

# Window points of the default 540 x 960 window (0.84375 pixels a design unit).
close_offer='frames 240\nclick 463 268\nframes 60\n'     # the bundle offer of the first visit
to_map="${close_offer}click 270 478\nframes 150\n"       # the title menu's Play
out_of_moves='settle\nswap hint\nsettle\nframes 90\n'    # the one move spent: the continue offer

shot logo 30 ''
shot title_menu 260 ''                                   # as a new player sees it: the bundle offer
shot shopbuyed_bundle 480 'frames 240\nclick 270 628\nframes 40\nclick 375 597\nframes 150\n'
shot stage_map 460 "$to_map"
shot stage_map_cloud 560 "${to_map}down 400 500\nmove 330 500\nmove 250 500\nup 150 500\nframes 60\n"
shot cloud_open 560 "${to_map}click 211 660\nframes 90\n"
shot start_window 560 "${to_map}click 93 228\nframes 90\n"
shot stage_banner 150 '' --stage 9
shot guide_step 420 '' --stage 0
shot board_stage9 200 '' --stage 9 --no-intro
shot letterbox_960x540 200 '' --stage 9 --no-intro --window 960x540
shot selected_gem 200 'settle\nclick 40\n' --stage 10 --no-intro
shot tool_armed 300 'settle\nclick 212 918\nframes 60\n' --stage 10 --no-intro
shot continue_offer 600 "$out_of_moves" --map "$work/one_move.map" --no-intro
shot quickbuy_coins 800 "${out_of_moves}click 329 572\nframes 60\nclick 468 296\nframes 60\n" --map "$work/one_move.map" --no-intro
shot test_purchase 900 "${out_of_moves}click 329 572\nframes 60\nclick 468 296\nframes 60\nclick 405 361\nframes 60\n" --map "$work/one_move.map" --no-intro
shot win_window 1200 'settle\nswap hint\nsettle\nswap hint\nsettle\nswap hint\nsettle\nswap hint\nsettle\nframes 300\n' --map "$work/quick_win.map" --no-intro
shot hole_mode_show 420 "${close_offer}click 270 578\nframes 120\n"
shot hole_dig 1100 "${close_offer}click 270 578\nframes 120\nkey escape\nframes 600\n"
shot hole_mode_result 6000 "${close_offer}click 270 578\nframes 120\nkey escape\nframes 4400\nkey escape\nframes 150\n"

# The first ten minutes of a new player on one sheet: one run from the launch through stage 1
# (its tutorial, then the hints' swaps to a win: with seed 4 the first hint each time wins it in
# 13 moves), its win window, stage 2's start window and stage 2's first tutorial step, taken at
# its moments.
ten="${to_map}click 93 228\nframes 90\nclick 270 701\nframes 330\nswap 31 30\nframes 200\nswap 46 55\nframes 200\n"
ten+="click 270 533\nframes 120\nswap 42 43\nframes 200\nswap 53 62\nframes 500\n"
for k in 1 2 3 4 5 6 7 8 9; do ten+="settle\nswap hint\n"; done
ten+="settle\nframes 240\nclick 397 665\nframes 90\nclick 270 701\nframes 400\n"  # next: stage 2
sheet=()
for f in 30 238 300 453 544 700 800 875 1076 1277 1398 1599 2240 2700 3870 3960 4330; do
  shot "$work/ten_$f" "$f" "$ten" --seed 4
  sheet+=("$work/ten_$f.png")
done
python3 "$root/scripts/sheet.py" "$out/first_ten_minutes.png" "${sheet[@]}"
echo "screenshots: first_ten_minutes.png"
