#!/usr/bin/env python3
"""Frames from launch to the first move of stage 1, for a new player who taps as soon as
each screen takes the tap.

The path is the one a new player takes: the logo, the title menu with its bundle offer
(closed), Play, the stage map's first tree, the start window's start button, the stage
banner (tapped away), the countdown, then stage 1's first guided swap. For each tap in turn
the script finds the earliest frame at which the tap does what it is for (a fresh headless
run of `tiddok-cli play` for each try, every frame 1/60 s, seed 1), keeping the taps found
before it. It prints, for each screen, the frame of its tap and the frames it took, and the
frame of the first move, in frames and in seconds at 60 frames a second.

usage: scripts/first_move.py [--cli PATH] [--json]
  --cli   the tiddok-cli to drive (default build/release/tiddok-cli beside this script)
  --json  print the result as one JSON object
Exit status 1 when a tap never works within its search window.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

FPS = 60

# (name, tap action, frames run after the tap, test on the dump taken then, most frames to
# wait; a step whose screen ends by itself is searched from the moment a condition holds)
STEPS = [
    ('bundle offer closed', {'tap': {'window': 'StartQuickGift', 'widget': 'btn_close'}}, 40,
     lambda d: 'StartQuickGift' not in d['windows'], 600),
    ('Play', {'tap': 'play'}, 240, lambda d: d['scene'] == 3, 600),
    ('first tree', {'tap': 'tree_0'}, 2, lambda d: 'GameStartShow' in d['windows'], 600),
    ('start button', {'tap': {'window': 'GameStartShow', 'widget': 'btn_start'}}, 240,
     lambda d: d['scene'] == 4, 600),
    # The banner closes by itself after 2 s: a tap counts when it closes it sooner.
    ('stage banner tapped away', {'tap': {'window': 'GameStart', 'widget': 'Panel'}}, 30,
     lambda d: 'GameStart' not in d['windows'], 90, {'window': 'GameStart'}),
    ('first guided swap', {'swap': [31, 30]}, 1, lambda d: d.get('level', {}).get('movesMade', 0) >= 1, 900),
]


def run(cli, actions, work):
    """Runs a UI script; its dumps, or None when an action could not be done."""
    path = os.path.join(work, 'script.json')
    with open(path, 'w') as f:
        json.dump({'seed': 1, 'actions': actions}, f)
    p = subprocess.run([cli, 'play', path], capture_output=True, text=True)
    if p.returncode == 2:
        sys.exit('first_move: the script was refused: ' + p.stderr.strip())
    if p.returncode != 0:
        return None
    return [json.loads(l) for l in p.stdout.splitlines() if l.strip()]


def tries(cli, prefix, step, wait, work):
    """Whether the step's tap, `wait` frames after the prefix, works; and the tap's frame."""
    tap, after, test = step[1], step[2], step[3]
    acts = list(prefix)
    if wait:
        acts.append({'frames': wait})
    acts += [{'dump': 'before'}, tap, {'frames': after}, {'dump': 'after'}]
    dumps = run(cli, acts, work)
    if not dumps or len(dumps) < 2:
        return False, None
    return bool(test(dumps[-1])), dumps[0]['frame'] + 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description='frames from launch to the first move of stage 1')
    ap.add_argument('--cli', default=os.path.join(here, '..', 'build', 'release', 'tiddok-cli'))
    ap.add_argument('--json', action='store_true')
    args = ap.parse_args()
    if not os.access(args.cli, os.X_OK):
        sys.exit('first_move: %s is not built (scripts/build.sh release)' % args.cli)

    prefix, rows, last = [], [], 0
    with tempfile.TemporaryDirectory() as work:
        for step in STEPS:
            name, tap, most = step[0], step[1], step[4]
            if len(step) > 5:
                prefix.append({'until': step[5], 'max_seconds': 30})
            ok, _ = tries(args.cli, prefix, step, most, work)
            if not ok:
                print('first_move: "%s" never works within %d frames' % (name, most), file=sys.stderr)
                return 1
            lo, hi = -1, most  # the tap fails after lo frames of waiting and works after hi
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if tries(args.cli, prefix, step, mid, work)[0]:
                    hi = mid
                else:
                    lo = mid
            _, frame = tries(args.cli, prefix, step, hi, work)
            if hi:
                prefix.append({'frames': hi})
            prefix.append(tap)
            rows.append({'screen': name, 'tap_frame': frame, 'frames': frame - last})
            last = frame

    total = rows[-1]['tap_frame']
    if args.json:
        print(json.dumps({'steps': rows, 'first_move_frame': total, 'seconds': round(total / FPS, 2)}))
        return 0
    for r in rows:
        print('%-26s tap on frame %5d  (+%4d frames, %5.2f s)' % (r['screen'], r['tap_frame'], r['frames'], r['frames'] / FPS))
    print('first move on frame %d: %.2f s at %d frames a second' % (total, total / FPS, FPS))
    return 0


if __name__ == '__main__':
    sys.exit(main())
