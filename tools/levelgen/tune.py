#!/usr/bin/env python3
"""Sets each stage's step or time limit and its star scores from the bot's games.

The bot plays as the casual player (`--persona casual`: the one-move choice, 1.5 s of
thought a move, one move in five a random legal swap), the first four stages also as the
novice. The tuning games are 300 a stage, seeds 1 to 300; the difficulty report plays other
seeds (scripts/difficulty.sh), so the rates it shows are not those the limits were fitted to.

For every stage the bot (tiddok-cli autoplay) plays the tuning games with a
long limit, stopping each game when its goals are met. Nothing the bot or the board does
depends on the limit until it runs out, so a game that met its goals after k moves (or with
at most c seconds of clock used at its moves) is won with any step limit of k or more (any
time limit above c): the limit that gives a stage its target number of wins is read off these
numbers. A stage whose limit would fall outside a playable range has its goals scaled and is
measured again. Then the stages are played with their limits, and the star scores are set
from the winning scores: star3 = the 80th percentile (nearest rank) rounded up to 100,
star2 = two thirds of star3 (the two-star line of the win window), rounded down to 10.

Stages 1 to 20 keep their authored goals and get a fifth more than the moves (seconds) that
nineteen games in twenty needed, at least 10 moves or 30 seconds: on stages 1 to 4 the
novice's games, on 5 to 20 the casual player's; stage 14, the last before the first cloud,
is set to 85 % like the later stages, and stage 15, the first after it, gets a fifth more
than its slowest game, so that it opens its group among the easiest. From stage 21 on the target win rate falls from 85 % to
35 % across the map, with a saw tooth on top: the stage after each cloud (clouds close stages
14, 27, 40, ...) gets 15 points more, the one before it 22 fewer, the stages between go from
8 more to 5 fewer; never below 15 % nor above 95 %. On a stage whose goals are an obstacle's
(gold, stones, jelly, cages, viruses) and a colour, the colour goal is cut until in the median
game it is met no later than the obstacle's: the featured obstacle sets the stage's length.

usage: tune.py [--stages 0-199] [--cli PATH] [--assets DIR] [--jobs N] [--rounds N] [--stars-only]
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = os.path.join(ROOT, "assets", "levels")
GAMES, SEED = 300, 1
PERSONA = ["--persona", "casual"]
NOVICE_STAGES = range(0, 4)  # limits from the novice's games
FIRST_TUNED = 20  # stages below keep their authored goals
STEP_RANGE = (8, 50)
TIME_RANGE = (30, 240)
SCALABLE = re.compile(r"^(WIN_COLOR_\d|WIN_SCORE|WIN_GOLD|WIN_STONE|WIN_JELLY|WIN_CAGE|WIN_VIRUS)\s+(\d+)", re.M)
# The goals of a stage's featured obstacle, and its colour goals.
OBSTACLE_SLOTS = ("WIN_GOLD", "WIN_STONE", "WIN_JELLY", "WIN_CAGE", "WIN_VIRUS")
COLOUR_SLOTS = tuple("WIN_COLOR_%d" % k for k in range(1, 7))


CLOUD_STAGE = 13  # index of the first stage with a cloud after it; one every 13


def planned_rate(index):
    """The share of casual games a stage is meant to be won in (stages 1 to 20 teach and
    get their limits by another rule; stage 14, before the first cloud, is planned at 85 %)."""
    n = index + 1
    if n <= 20:
        return 0.85 if index == CLOUD_STAGE else 1.0
    base = 0.85 - 0.50 * (n - 21) / 179.0
    p = (n - 15) % 13  # 0: the stage right after a cloud, 12: the stage before one
    if p == 0:
        offset = 0.15
    elif p == 12:
        offset = -0.22  # the group's hardest, well clear of its neighbours (17 points below the next)
    else:
        offset = 0.08 - 0.13 * (p - 1) / 10.0
    return max(0.15, min(0.95, base + offset))


def target_wins(index):
    return int(round(planned_rate(index) * GAMES))


def source(index):
    return os.path.join(LEVELS, "m%d.level" % index)


def read(index):
    with open(source(index)) as f:
        return f.read()


def write(index, text):
    path = source(index)
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def header(text, key):
    m = re.search(r"^%s\s+(\d+)" % key, text, re.M)
    return int(m.group(1)) if m else 0


def set_header(text, key, value):
    return re.sub(r"^(%s\s+)(\d+)(\s*)" % key, lambda m: "%s%-10d%s" % (m.group(1), value, " " if m.group(3) else ""),
                  text, count=1, flags=re.M) if re.search(r"^%s\s" % key, text, re.M) else text


def is_time(text):
    return header(text, "time") > 0


class Scratch:
    """An asset folder: the build's assets with maps/ compiled from the current sources."""

    def __init__(self, cli, assets):
        self.cli, self.assets = cli, assets
        self.dir = tempfile.mkdtemp(prefix="tiddok-tune-")
        for name in os.listdir(assets):
            if name != "maps":
                os.symlink(os.path.join(assets, name), os.path.join(self.dir, name))
        os.mkdir(os.path.join(self.dir, "maps"))

    def build(self, stages):
        for s in stages:
            r = subprocess.run([self.cli, "level", "build", source(s), "-o", os.path.join(self.dir, "maps", "m%d" % s)],
                               capture_output=True, text=True)
            if r.returncode != 0:
                sys.exit("tune: %s" % r.stderr.strip())

    def autoplay(self, stages, extra, jobs, persona=None):
        if not stages:
            return {}
        cmd = [self.cli, "autoplay", "--stage", ",".join(str(s) for s in stages), "--games", str(GAMES),
               "--seed", str(SEED), "--assets", self.dir] + (persona or PERSONA) + extra
        if jobs:
            cmd += ["--jobs", str(jobs)]
        r = subprocess.run(["nice", "-n", "19"] + cmd, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("tune: autoplay failed: %s" % r.stderr.strip())
        games = {}
        for line in r.stdout.splitlines():
            j = json.loads(line)
            if "seed" in j:
                games.setdefault(j["stage"], []).append(j)
        return games

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def pick_limit(values, want, lo, hi, strict, strict_range=False):
    """The limit L up to `hi` whose wins (values below or at L; `strict`: below L) come
    nearest to `want`, never 0 and never all games when want < GAMES; limits below `lo`
    count as 3 % of the games further off (with `strict_range` they are not taken: a time level needs
    a clock that can run out)."""
    finite = sorted(v for v in values if v is not None)
    best = None
    for cand in range(lo if strict_range else 1, hi + 1):
        wins = sum(1 for v in finite if (v < cand - 0.1 if strict else v <= cand))
        if wins == 0 or (want < GAMES and wins >= GAMES):
            continue
        # Games that met their goals within a tenth of a second of the limit are too close to
        # call (a float apart from the game's own clock): counted as lost, and as that much off.
        close = sum(1 for v in finite if abs(v - cand) < 0.1) if strict else 0
        key = (abs(wins - want) + close + (0.03 * GAMES if cand < lo else 0), cand)
        if best is None or key < best[0]:
            best = (key, cand, wins)
    return best


def goal_lengths(games):
    """(moves to meet the obstacle goals, moves to meet the colour goals) in each game that met
    every goal: the later of each kind's goals (`goalsMet` of the bot's game lines)."""
    out = []
    for g in games:
        met = g.get("goalsMet") or {}
        if g.get("goalMoves") is None or not met:
            continue
        obst = [v for k, v in met.items() if k in OBSTACLE_SLOTS]
        col = [v for k, v in met.items() if k in COLOUR_SLOTS]
        if obst and col and None not in obst + col:
            out.append((max(obst), max(col)))
    return out


def median(values):
    v = sorted(values)
    return (v[(len(v) - 1) // 2] + v[len(v) // 2]) / 2.0 if v else None


CARRIES = 12  # moves an obstacle goal must take in the median game to carry a stage alone


def colour_bound(games):
    """How much larger the colour goals may be so that, in the median game, they are met no
    later than the obstacle goals (the stage's featured obstacle sets its length): the ratio
    of the medians, below 1 when the colour goals now take longer. None without both kinds,
    or when the obstacle goals take too few moves to carry the stage (then the colour goal
    gives it its length, and the difficulty report names the stage)."""
    pairs = goal_lengths(games)
    if len(pairs) < 10:
        return None
    obst, col = median(p[0] for p in pairs), median(p[1] for p in pairs)
    if obst < CARRIES:
        return None
    return obst / max(col, 1.0)


def scale_goals(text, factor, colour_factor=None):
    """Scales the goals by `factor` (the colour goals by `colour_factor` when given)."""
    def one(m):
        key, v = m.group(1), int(m.group(2))
        f = colour_factor if colour_factor is not None and key.startswith("WIN_COLOR") else factor
        if key in ("WIN_JELLY", "WIN_CAGE", "WIN_VIRUS", "WIN_STONE"):
            return m.group(0)  # these count all of the board's own (levelgen.py sets them)
        if f == 1.0:
            return m.group(0)
        new = max(3, min(int(round(v * f)), 150 if key.startswith("WIN_COLOR") else 10 ** 9))
        if key == "WIN_SCORE":
            new = max(500, min(80000, int(round(new / 100.0)) * 100))
        return "%-14s %d" % (key, new)
    return SCALABLE.sub(one, text)


def tune_limits(scratch, stages, jobs, rounds):
    todo = list(stages)
    for rnd in range(rounds):
        if not todo:
            break
        scratch.build(todo)
        texts = {s: read(s) for s in todo}
        step_st = [s for s in todo if not is_time(texts[s])]
        time_st = [s for s in todo if is_time(texts[s])]
        games = scratch.autoplay(step_st, ["--steps", "300", "--until-goals", "--max-moves", "300"], jobs)
        games.update(scratch.autoplay(time_st, ["--time", "900", "--until-goals"], jobs))
        novice = [s for s in todo if s in NOVICE_STAGES]
        for s, g in scratch.autoplay([s for s in novice if not is_time(texts[s])], ["--steps", "300", "--until-goals", "--max-moves", "300"],
                                     jobs, ["--persona", "novice"]).items():
            games[s] = g
        for s, g in scratch.autoplay([s for s in novice if is_time(texts[s])], ["--time", "900", "--until-goals"],
                                     jobs, ["--persona", "novice"]).items():
            games[s] = g
        again = []
        for s in todo:
            text, want = texts[s], target_wins(s)
            timed = is_time(text)
            vals = [g.get("goalClock") if timed else g.get("goalMoves") for g in games.get(s, [])]
            finite = sorted(v for v in vals if v is not None)
            lo, hi = TIME_RANGE if timed else STEP_RANGE
            # Goals that the bot meets in too few or too many moves (seconds) are scaled
            # towards the middle of the playable range.
            mid = 22 if not timed else 90
            fit = (12, 40) if not timed else (45, 160)
            if len(finite) < min(want, 3):
                factor = 0.6
            else:
                at = finite[min(want, len(finite)) - 1]
                factor = 1.0
                if not fit[0] <= at <= fit[1]:
                    factor = max(0.4, min(3.0, mid / max(at, 1)))
            if s < FIRST_TUNED and s != CLOUD_STAGE:
                # The first stages teach: their goals stay as authored, and their limit is a
                # fifth more than what nineteen games in twenty needed.
                if len(finite) < GAMES // 2:
                    print("tune: stage %d: only %d games met their goals" % (s, len(finite)), file=sys.stderr)
                    continue
                vals_all = sorted(v if v is not None else 10 ** 6 for v in vals)
                p95 = vals_all[max(0, math.ceil(0.95 * len(vals_all)) - 1)]
                need = min(p95, finite[-1])
                if s == CLOUD_STAGE + 1:
                    # The stage after the first cloud opens its group as one of its easiest,
                    # beside stages won nearly every time: a fifth more than the slowest game.
                    need = finite[-1]
                limit = max(lo if timed else 10, int(math.ceil(1.2 * need)))
                text = set_header(text, "time" if timed else "steps", limit)
                write(s, text)
                print("stage %3d: %s %3d (19 games in 20 needed %s, all %s)"
                      % (s, "time " if timed else "steps", limit, p95, finite[-1]))
                continue
            colour_factor = None
            bound = colour_bound(games.get(s, [])) if s >= FIRST_TUNED else None
            if bound is not None and (bound < 1.0 or factor > 0.9 * bound):
                # The colour goals would outlast the obstacle's: they are cut (or grown less)
                # so that the obstacle is what the stage takes.
                colour_factor = min(factor, 0.9 * bound)
            if (factor != 1.0 or colour_factor is not None) and rnd + 1 < rounds and s >= FIRST_TUNED:
                new = scale_goals(text, factor, colour_factor)
                if new != text:
                    write(s, new)
                    again.append(s)
                    continue
            best = pick_limit(vals, want, lo, hi, timed, strict_range=timed)
            if best is None:
                print("tune: stage %d: no limit in %d..%d gives a win (goals met in %d of %d games)"
                      % (s, lo, hi, len(finite), GAMES), file=sys.stderr)
                continue
            _, limit, wins = best
            text = set_header(text, "time" if timed else "steps", limit)
            write(s, text)
            print("stage %3d: %s %3d -> %2d of %d wins (target %d)"
                  % (s, "time " if timed else "steps", limit, wins, GAMES, want))
        todo = again


def tune_stars(scratch, stages, jobs):
    scratch.build(stages)
    games = scratch.autoplay(stages, [], jobs)
    for s in stages:
        wins = sorted(g["score"] for g in games.get(s, []) if g["won"])
        text = read(s)
        if not wins:
            print("tune: stage %d: no win with its limit" % s, file=sys.stderr)
            continue
        p80 = wins[max(0, math.ceil(0.8 * len(wins)) - 1)]
        star3 = int(math.ceil(p80 / 100.0)) * 100
        star2 = (2 * star3 // 3) // 10 * 10
        text = set_header(set_header(text, "star3", star3), "star2", star2)
        write(s, text)
        print("stage %3d: %2d wins, star2 %d, star3 %d" % (s, len(wins), star2, star3))


def parse_range(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--stages", default="0-199")
    ap.add_argument("--cli", default=os.path.join(ROOT, "build", "release", "tiddok-cli"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build", "release", "assets"))
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--rounds", type=int, default=4)
    ap.add_argument("--stars-only", action="store_true")
    args = ap.parse_args()
    stages = parse_range(args.stages)
    scratch = Scratch(args.cli, args.assets)
    try:
        if not args.stars_only:
            tune_limits(scratch, stages, args.jobs, args.rounds)
        tune_stars(scratch, stages, args.jobs)
    finally:
        scratch.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
