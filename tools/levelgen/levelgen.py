#!/usr/bin/env python3
"""Writes the level sources of stages 21 to 200 (assets/levels/m20.level ... m199.level)
from the stage plan (tools/levelgen/plan.txt), one readable source per stage.

Each plan line names a stage's limit kind, colours, board shape, the mechanics on its board
and its goals; the board itself is laid out here from that line and a random generator seeded
by the stage index, so the same plan always gives the same sources. The step or time limit and
the star scores written here are placeholders: tools/levelgen/tune.py sets them from the bot's
results (docs/levels.md). A source that already exists keeps its tuned header values unless
--fresh is given.

usage: levelgen.py [--plan FILE] [--out DIR] [--only N[-M]] [--fresh] [--check]
With --check nothing is written: the sources in DIR are compared with what the plan gives
(keeping their tuned values), and the stages that differ are named (exit status 1).
"""
import argparse
import os
import random
import re
import sys

COLS, ROWS = 9, 10
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

GOAL_KEYS = ["WIN_COLOR_1", "WIN_COLOR_2", "WIN_COLOR_3", "WIN_COLOR_4", "WIN_COLOR_5",
             "WIN_COLOR_6", "WIN_SCORE", "WIN_GOLD", "WIN_STONE", "WIN_JELLY", "WIN_CAGE",
             "WIN_VIRUS"]

WORDS = {
    "jelly": "jelly", "stone": "stones", "cage": "cages", "ice": "ice", "virus": "viruses",
    "gold": "gold", "dirt": "dirt", "dsrc": "dirt sources", "nest": "nests", "seawall": "sea walls",
    "wall": "rocks", "egg": "eggs", "bomb": "time bombs", "creature": "creatures", "rope": "ropes",
    "door": "doors", "tgem": "+5 s gems", "surprise": "surprise gems", "bee": "bee gems",
}


class Board:
    """A 9 x 10 grid of cells: bottom token, layers, gem."""

    def __init__(self):
        self.bottom = [["." for _ in range(COLS)] for _ in range(ROWS)]
        self.layers = [[[] for _ in range(COLS)] for _ in range(ROWS)]
        self.gem = [[None for _ in range(COLS)] for _ in range(ROWS)]
        self.notes = {}

    def playing(self, r, c):
        return self.bottom[r][c] not in ("-", "S", "C", "D") and not self.bottom[r][c].startswith("I") \
            and not self.bottom[r][c].startswith("O")

    def free(self, r, c):
        """A playing cell with nothing on it yet."""
        return self.playing(r, c) and not self.layers[r][c] and self.gem[r][c] is None

    def closed(self, r, c):
        return any(l.startswith(("stone", "dirt", "nest", "seawall")) for l in self.layers[r][c])

    def token(self, r, c):
        t = self.bottom[r][c]
        for l in self.layers[r][c]:
            t += "+" + l
        if self.gem[r][c] is not None:
            t += ":" + self.gem[r][c]
        return t

    def count(self, prefix):
        return sum(1 for r in range(ROWS) for c in range(COLS)
                   for l in self.layers[r][c] if l == prefix or re.fullmatch(prefix + r"\d*", l))


def mirror_cells(rng, cells, n):
    """n cells chosen from `cells` (left half and middle column), each with its mirror."""
    rng.shuffle(cells)
    out = []
    for (r, c) in cells:
        if len(out) >= n:
            break
        pair = [(r, c)] if c == COLS // 2 else [(r, c), (r, COLS - 1 - c)]
        out.extend(pair)
    return out


# --- Board shapes. Every column keeps its spawner directly above its top cell. -------------

def shape(board, name, rng):
    holes = set()
    if name == "notch":      # notches in both sides
        r0 = rng.randint(3, 5)
        holes |= {(r0, 0), (r0 + 1, 0), (r0, 8), (r0 + 1, 8)}
    elif name == "vee":      # the corners of the floor cut away
        holes |= {(9, 0), (9, 1), (8, 0), (9, 7), (9, 8), (8, 8)}
    elif name == "arch":     # an open space under the middle columns
        holes |= {(9, 3), (9, 4), (9, 5), (8, 4)}
    elif name == "narrow":   # the outer columns start low
        for r in range(1, 4):
            holes |= {(r, 0), (r, 8)}
    elif name == "pyramid":  # the board widens towards the floor
        for c, depth in ((0, 4), (1, 2), (7, 2), (8, 4)):
            for r in range(1, 1 + depth):
                holes.add((r, c))
    elif name == "pillars":  # two columns cut short from the floor
        for r in (7, 8, 9):
            holes |= {(r, 2), (r, 6)}
    elif name == "hourglass":  # a waist in the middle rows; the cells under it still fill diagonally
        holes |= {(3, 0), (4, 0), (5, 0), (4, 1), (3, 8), (4, 8), (5, 8), (4, 7)}
    elif name == "stairs":
        for c in range(0, 3):
            for r in range(1, 4 - c):
                holes.add((r, c))
                holes.add((r, COLS - 1 - c))
    elif name == "split":    # the middle column cut in its middle rows: two halves joined above and below
        holes |= {(4, 4), (5, 4), (6, 4)}
    elif name == "tee":      # a wide top over a narrower foot
        for r in range(7, ROWS):
            holes |= {(r, 0), (r, 8)}
        holes |= {(9, 1), (9, 7)}
    elif name == "windows":  # two small openings in the middle of the board
        holes |= {(4, 2), (5, 2), (4, 6), (5, 6)}
    for (r, c) in holes:
        board.bottom[r][c] = "-"
    # Spawners above each column's top cell; anything above a spawner is outside the board.
    for c in range(COLS):
        board.bottom[0][c] = "S"
        top = 1
        while top < ROWS and board.bottom[top][c] == "-":
            top += 1
        if top > 1:
            board.bottom[0][c] = "-"
            board.bottom[top - 1][c] = "S"


AREAS = 12  # the jelly patterns below


def area(board, rng, kind):
    """Cells of a region for jelly and the like (only cells that new gems can fall to)."""
    rows = [r for r in range(1, ROWS)]
    if kind == 0:    # the lower half
        cells = [(r, c) for r in range(5, ROWS) for c in range(COLS)]
    elif kind == 1:  # a ring
        cells = [(r, c) for r in range(2, 9) for c in range(1, 8) if r in (2, 8) or c in (1, 7)]
    elif kind == 2:  # a diamond in the middle
        cells = [(r, c) for r in rows for c in range(COLS) if abs(r - 5) + abs(c - 4) <= 3]
    elif kind == 3:  # a checkerboard of the middle rows
        cells = [(r, c) for r in range(3, 9) for c in range(COLS) if (r + c) % 2 == 0]
    elif kind == 4:  # the outer columns
        cells = [(r, c) for r in range(2, ROWS) for c in (0, 1, 7, 8)]
    elif kind == 5:  # a cross
        cells = [(r, c) for r in range(1, ROWS) for c in range(COLS) if r in (5, 6) or c == 4]
    elif kind == 6:  # the floor: the two lowest rows, where the specials reach last
        cells = [(r, c) for r in (8, 9) for c in range(COLS)]
    elif kind == 7:  # an X: both diagonals
        cells = [(r, c) for r in range(1, ROWS) for c in range(COLS) if c == r - 1 or c == COLS - r]
    elif kind == 8:  # the top band, far from the falls that stir the board
        cells = [(r, c) for r in range(1, 4) for c in range(COLS)]
    elif kind == 9:  # the four corners
        cells = [(r, c) for r in (1, 2, 8, 9) for c in (0, 1, 2, 6, 7, 8)]
    elif kind == 10:  # three stripes down the board
        cells = [(r, c) for r in range(2, ROWS) for c in (1, 4, 7)]
    else:            # a block in the middle
        cells = [(r, c) for r in range(4, 8) for c in range(2, 7)]
    fed = fed_cells(board)
    return [(r, c) for (r, c) in cells if board.playing(r, c) and (r, c) in fed]


def fed_cells(board):
    """The cells a spawner's gem can fall to: straight down, through doors, and down a
    diagonal past a side cell that cannot feed the cell below it (as the board moves gems;
    `tiddok-cli level check` refuses jelly anywhere else)."""
    def bottom(r, c):
        return board.bottom[r][c] if 0 <= r < ROWS and 0 <= c < COLS else "-"

    def closed(b):
        return b in ("-", "D")

    def side_open(b, d):
        if b.startswith("R"):
            return d not in b[1:]
        if b.startswith("I"):
            return d != "d"
        if b.startswith("O"):
            return d != "u"
        return True

    def out_of(r, c, d):
        b = bottom(r, c)
        return not closed(b) and side_open(b, d)

    def into(r, c, d):
        b = bottom(r, c)
        return not closed(b) and b not in ("S", "C") and side_open(b, d)

    def targets(r, c):
        b = bottom(r, c)
        if closed(b):
            return []
        if b.startswith("I"):
            return [(rr, cc) for rr in range(ROWS) for cc in range(COLS) if board.bottom[rr][cc] == "O" + b[1:]]
        if r == ROWS - 1:
            return []
        out = []
        down = out_of(r, c, "d")
        if down and into(r + 1, c, "u"):
            out.append((r + 1, c))
        if b in ("S", "C"):
            return out
        for dx, away, toward in ((-1, "l", "r"), (1, "r", "l")):
            cc = c + dx
            if not 0 <= cc < COLS or out_of(r, cc, "d") or bottom(r + 1, cc).startswith("O"):
                continue
            side, in_side, in_up = out_of(r, c, away), into(r + 1, cc, toward), into(r + 1, cc, "u")
            if (in_side or in_up) and (down or in_up) and (side or in_side) and (side or down):
                out.append((r + 1, cc))
        return out

    stack = [(r, c) for r in range(ROWS) for c in range(COLS) if board.bottom[r][c] in ("S", "C")]
    seen = set()
    while stack:
        for t in targets(*stack.pop()):
            if t not in seen:
                seen.add(t)
                stack.append(t)
    return seen


def half(cells):
    return [(r, c) for (r, c) in cells if c <= COLS // 2]


def rows_between(board, lo, hi):
    return [(r, c) for r in range(lo, hi + 1) for c in range(COLS) if board.free(r, c)]


# --- Mechanics. -------------------------------------------------------------------------------

def under_dirt(board, r, c):
    """A playing cell that can take dirt: nothing on it but jelly."""
    return board.playing(r, c) and board.gem[r][c] is None and \
        all(re.fullmatch(r"j\d*", l) for l in board.layers[r][c])


def place_at(board, feat, cell, arg):
    r, c = cell // COLS, cell % COLS
    if not board.playing(r, c) or board.bottom[r][c] != ".":
        raise PlanError("cell %d is no plain cell for %s" % (cell, WORDS[feat]))
    if feat == "gold":
        board.layers[r][c] = [l for l in board.layers[r][c] if re.fullmatch(r"j\d*", l)]
        board.gem[r][c] = "gold"
        return
    layer = {"jelly": "j" if arg <= 1 else "j%d" % arg, "stone": "stone" if arg <= 1 else "stone%d" % arg}.get(feat, feat)
    jelly = [l for l in board.layers[r][c] if re.fullmatch(r"j\d*", l)]
    board.gem[r][c] = None
    board.layers[r][c] = ([layer] if feat == "jelly" else jelly + [layer])


def place(board, rng, feat, arg, level):
    n = arg
    if feat == "jelly":
        layers = max(1, n)
        # The pattern least used by the stages before, so the jelly stages take turns.
        used = level["jelly_areas"]
        fewest = min(used)
        kind = rng.choice([k for k in range(AREAS) if used[k] == fewest])
        used[kind] += 1
        cells = area(board, rng, kind)
        for (r, c) in cells:
            if any(l.startswith("j") for l in board.layers[r][c]) or board.closed(r, c):
                continue
            lay = "j" if layers == 1 else "j%d" % rng.randint(max(1, layers - 1), layers)
            board.layers[r][c].append(lay)
    elif feat == "stone":
        hp = max(1, n)
        # A stage whose goal is its stones holds enough of them to take the stage's length.
        count = rng.randint(8, 11) if feat in level["goal_feats"] else rng.randint(4, 7)
        for (r, c) in mirror_cells(rng, half(rows_between(board, 3, 8)), count):
            if board.free(r, c):
                board.layers[r][c].append("stone" if hp == 1 else "stone%d" % rng.randint(1, hp))
    elif feat in ("cage", "ice", "virus"):
        count = {"cage": rng.randint(5, 8), "ice": rng.randint(5, 9), "virus": rng.randint(2, 3) + 1}[feat]
        if feat in level["goal_feats"]:
            count += {"cage": 5, "virus": 3}.get(feat, 0)  # the goal: enough to take the stage's length
        if n:
            count = n
        for (r, c) in mirror_cells(rng, half(rows_between(board, 2, 9)), count):
            if board.free(r, c):
                board.layers[r][c].append(feat)
    elif feat == "gold":
        for c in range(COLS):
            if board.playing(9, c) and not board.layers[9][c]:
                board.bottom[9][c] = "M"
        level["cap_gold"] = 2 if n <= 3 else 3  # pieces come down side by side, not one at a time
        level["gold"] = max(3, n)
    elif feat == "dirt":
        corners = [(9, 0), (9, 1), (8, 0), (9, 8), (9, 7), (8, 8)]
        if not any(board.free(r, c) for (r, c) in corners):
            # A shape without those corners: the lowest free cells of the outer columns.
            # (jelly may lie under the dirt).
            corners = [(r, c) for c in (0, 1, 7, 8) for r in range(ROWS - 1, 0, -1) if under_dirt(board, r, c)][:6]
        for (r, c) in corners:
            if under_dirt(board, r, c):
                board.layers[r][c].append("dirt")
    elif feat == "dsrc":
        for (r, c) in mirror_cells(rng, half(rows_between(board, 4, 8)), 2):
            if board.free(r, c):
                board.bottom[r][c] = "D"
    elif feat in ("nest", "seawall"):
        count = max(1, n) if n else 2
        for (r, c) in mirror_cells(rng, half(rows_between(board, 3, 8)), count):
            if board.free(r, c):
                board.layers[r][c].append(feat)
    elif feat == "wall":
        for (r, c) in mirror_cells(rng, half(rows_between(board, 4, 9)), n or 6):
            if board.free(r, c):
                board.gem[r][c] = "wall19"
    elif feat == "egg":
        level["cap_egg"] = max(1, n)
    elif feat == "bomb":
        level["cap_time_bomb"] = max(1, n)
    elif feat == "tgem":
        level["cap_time_gem"] = max(1, n)
    elif feat == "creature":
        for c in (1, 4, 7):
            if board.bottom[0][c] == "S":
                board.bottom[0][c] = "C"
        for (r, c) in mirror_cells(rng, half(rows_between(board, 3, 8)), n or 2):
            if board.free(r, c):
                board.gem[r][c] = "creature"
    elif feat == "rope":
        # Short vertical ropes between two columns (both sides set).
        for _ in range(n or 2):
            c = rng.randint(1, 3)
            r0 = rng.randint(3, 6)
            pairs = ((c, "r"), (c + 1, "l"), (COLS - 1 - c, "l"), (COLS - 2 - c, "r"))
            for r in (r0, r0 + 1):
                # Never right above a hole: a roped cell there would hold a falling piece for good.
                if not all((board.bottom[r][cc] == "." or board.bottom[r][cc].startswith("R"))
                           and board.bottom[r + 1][cc] != "-" for cc, _ in pairs):
                    continue
                for cc, side in pairs:
                    if board.bottom[r][cc] == ".":
                        board.bottom[r][cc] = "R" + side
                    elif board.bottom[r][cc].startswith("R") and side not in board.bottom[r][cc]:
                        board.bottom[r][cc] += side
    elif feat == "door":
        r = rng.choice((4, 5))
        for c in range(COLS):
            if all(board.bottom[r + k][c] == "." and board.free(r + k, c) for k in range(3)):
                board.bottom[r][c] = "I%d" % (c + 1)
                board.bottom[r + 1][c] = "-"
                board.bottom[r + 2][c] = "O%d" % (c + 1)
    elif feat in ("surprise", "bee"):
        colors = level["colors"]
        for (r, c) in mirror_cells(rng, half(rows_between(board, 2, 8)), n or 2):
            if board.free(r, c):
                board.gem[r][c] = "%s%d" % (feat, rng.randint(1, colors))
    else:
        raise ValueError("unknown mechanic " + feat)


class PlanError(Exception):
    pass


def has_feature(board, level, feat):
    cells = [(r, c) for r in range(ROWS) for c in range(COLS)]
    if feat in ("egg", "bomb", "tgem"):
        return level["cap_" + {"egg": "egg", "bomb": "time_bomb", "tgem": "time_gem"}[feat]] > 0
    if feat == "jelly":
        return any(re.fullmatch(r"j\d*", l) for (r, c) in cells for l in board.layers[r][c])
    if feat in ("stone", "cage", "ice", "virus", "dirt", "nest", "seawall"):
        return board.count(feat) >= (3 if feat in ("stone", "cage", "ice", "virus") else 1)
    if feat == "gold":
        return any(board.bottom[r][c] == "M" for (r, c) in cells)
    if feat == "dsrc":
        return any(board.bottom[r][c] == "D" for (r, c) in cells)
    if feat == "rope":
        return any(board.bottom[r][c].startswith("R") for (r, c) in cells)
    if feat == "door":
        return any(board.bottom[r][c].startswith("I") for (r, c) in cells)
    if feat == "wall":
        return any((board.gem[r][c] or "").startswith("wall") for (r, c) in cells)
    if feat == "creature":
        return any(board.bottom[0][c] == "C" for c in range(COLS)) or \
            any(board.gem[r][c] == "creature" for (r, c) in cells)
    if feat in ("surprise", "bee"):
        return any((board.gem[r][c] or "").startswith(feat) for (r, c) in cells)
    return True


def gold_magnets(board):
    """Every plain cell where a falling gem comes to its end (the floor of its column, or the
    last cell above a hole or a dirt source) becomes a magnet, so every gold piece has a way
    down to one (`tiddok-cli level check` verifies the falls)."""
    for r in range(1, ROWS):
        for c in range(COLS):
            if board.bottom[r][c] != ".":
                continue
            below = board.bottom[r + 1][c] if r + 1 < ROWS else "-"
            if below in ("-", "D") or below.startswith("O"):
                board.bottom[r][c] = "M"


def generate(line, rng, variant=0, jelly_areas=None):
    """A plan line -> (header dict, board). A variant above 0 cuts that many pairs of
    notches into the sides (for a stage whose plan line would repeat another's board).
    `jelly_areas` counts the jelly patterns the stages before used (level["jelly_areas"]
    comes back with this stage's added)."""
    board = Board()
    level = {"colors": line["colors"], "cap_gold": 0, "cap_time_gem": 0, "cap_egg": 0, "cap_time_bomb": 0,
             "jelly_areas": list(jelly_areas or [0] * AREAS), "goal_feats": {g for g, _ in line["goals"]}}
    shape(board, line["shape"], rng)
    for _ in range(variant):
        r = rng.randint(3, 7)
        for c in (0, COLS - 1):
            if board.bottom[r][c] == "." and board.bottom[r - 1][c] == ".":
                board.bottom[r][c] = "-"
    # What changes the cells' bottoms first, then the layers and gems on them.
    order = ["door", "rope", "gold", "creature", "dsrc"]
    feats = sorted(line["features"], key=lambda fa: order.index(fa[0]) if fa[0] in order else len(order))
    for feat, arg in feats:
        if not feat.startswith("@"):
            place(board, rng, feat, arg, level)
    # A tutorial tip's mechanic on the cell the tip lights.
    for feat, cell in line["features"]:
        if feat.startswith("@"):
            place_at(board, feat[1:], cell, dict(line["features"]).get(feat[1:], 0))
    if any(f == "gold" for f, _ in line["features"]):
        gold_magnets(board)
    fed = fed_cells(board)
    dead = [(r, c) for r in range(ROWS) for c in range(COLS)
            if board.playing(r, c) and board.bottom[r][c] != "D" and (r, c) not in fed]
    if dead:
        raise PlanError("stage %d: no new gem can fall to %d cells, the first at row %d, column %d"
                        % (line["stage"], len(dead), dead[0][0], dead[0][1]))
    missing = [f for f, _ in line["features"] if not f.startswith("@") and not has_feature(board, level, f)]
    if missing:
        raise PlanError("stage %d: the plan asks for %s but the board has none"
                        % (line["stage"], ", ".join(WORDS[f] for f in missing)))
    goals = {}
    colors = line["colors"]
    wanted = list(line["goals"])
    if not any(g in ("color", "score") for g, _ in wanted):
        # A goal of gems to collect beside the board's own: its size is what tune.py sets
        # to bring the stage to its number of moves.
        wanted.append(("color", 15))
    for g, arg in wanted:
        if g == "jelly":
            n = sum(1 for r in range(ROWS) for c in range(COLS) if any(re.fullmatch(r"j\d*", l) for l in board.layers[r][c]))
            goals["WIN_JELLY"] = n
        elif g == "stone":
            goals["WIN_STONE"] = board.count("stone")
        elif g == "cage":
            goals["WIN_CAGE"] = board.count("cage")
        elif g == "virus":
            goals["WIN_VIRUS"] = board.count("virus")
        elif g == "gold":
            goals["WIN_GOLD"] = level.get("gold", 2)
        elif g == "score":
            goals["WIN_SCORE"] = arg or 3000
        elif g == "color":
            # Colours of the starting board: the planner deals few gems of the last colour,
            # so colour goals come from the others.
            k = rng.randint(1, colors - 1)
            while "WIN_COLOR_%d" % k in goals:
                k = rng.randint(1, colors - 1)
            goals["WIN_COLOR_%d" % k] = arg or 30
    return level, goals, board


PLAN_RE = re.compile(r"^\s*(\d+)\s+(steps|time)\s+(\d)\s+(\w+)\s+(\S+)\s+(\S+)\s*(?:#\s*(.*))?$")


def parse_items(text):
    out = []
    if text == "-":
        return out
    for item in text.split(","):
        item, _, at = item.partition("@")
        name, _, arg = item.partition(":")
        out.append((name, int(arg) if arg else 0))
        if at:
            out.append(("@" + name, int(at)))
    return out


def read_plan(path):
    plan = {}
    with open(path) as f:
        for lineno, raw in enumerate(f, 1):
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            m = PLAN_RE.match(raw)
            if not m:
                sys.exit("%s:%d: expected 'stage kind colours shape features goals [# title]'" % (path, lineno))
            stage = int(m.group(1))
            plan[stage] = {"stage": stage, "kind": m.group(2), "colors": int(m.group(3)), "shape": m.group(4),
                           "features": parse_items(m.group(5)), "goals": parse_items(m.group(6)),
                           "title": (m.group(7) or "").strip()}
    return plan


def written_board(path):
    """The cell tokens of a level source's board rows, in cell order (None if unreadable)."""
    try:
        with open(path) as f:
            text = f.read()
    except OSError:
        return None
    rows = {}
    for raw in text.splitlines():
        m = re.match(r"^\s*row\s+(\d+)\s*:(.*)$", raw.split("#")[0])
        if m:
            rows[int(m.group(1))] = tuple(m.group(2).split())
    if sorted(rows) != list(range(ROWS)) or any(len(r) != COLS for r in rows.values()):
        return None
    return tuple(t for r in range(ROWS) for t in rows[r])


HEADER_RE = re.compile(r"^(star2|star3|time|steps|WIN_\w+)\s+(\d+)", re.M)


def kept_header(path):
    """Tuned header values of an existing source (star2, star3, time, steps and the goal
    sizes, which tune.py may have scaled)."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {k: int(v) for k, v in HEADER_RE.findall(f.read())}


def render(line, level, goals, board, kept):
    s = line["stage"]
    feats = [WORDS[f] for f, _ in line["features"] if not f.startswith("@")]
    title = line["title"] or (", ".join(feats) if feats else "plain board")
    limit_kind = line["kind"]
    steps = kept.get("steps", 30 if limit_kind == "steps" else 0)
    time = kept.get("time", 90 if limit_kind == "time" else 0)
    if limit_kind == "steps":
        time = 0
        steps = steps or 30
    else:
        steps = 0
        time = time or 90
    out = []
    out.append("# Stage %d (maps/m%d): %s." % (s + 1, s, title))
    out.append("# Generated by tools/levelgen/levelgen.py from plan.txt (shape %s); the limit and the"
               % line["shape"])
    out.append("# star scores were set by tools/levelgen/tune.py from the bot's games (docs/levels.md).")
    out.append("")
    out.append("colors         %-10d # colours 1 to N are in play" % level["colors"])
    out.append("cap_gold       %-10d # most gold pieces on the board at once" % level["cap_gold"])
    out.append("cap_time_gem   %-10d # most +5 s gems at once" % level["cap_time_gem"])
    out.append("cap_egg        %-10d # most eggs at once" % level["cap_egg"])
    out.append("cap_time_bomb  %-10d # most time bombs at once" % level["cap_time_bomb"])
    out.append("star2          %-10d # two-star score (stored first)" % kept.get("star2", 3000))
    out.append("star3          %-10d # three-star score" % kept.get("star3", 6000))
    out.append("")
    for k in GOAL_KEYS:
        if k in goals:
            v = kept.get(k, goals[k])
            if k in ("WIN_JELLY", "WIN_CAGE", "WIN_VIRUS", "WIN_STONE"):
                v = goals[k]  # every one on the board: the featured obstacle, all of it
            v = max(v, 3)  # a goal of 1 or 2 is met by chance
            out.append("%-14s %d" % (k, v))
    out.append("")
    out.append("time           %-10d # seconds, 0 = no time limit" % time)
    out.append("steps          %-10d # moves, 0 = no step limit" % steps)
    out.append("")
    out.append("#       " + "".join("%-8s" % ("col %d" % c) for c in range(COLS)).rstrip())
    for r in range(ROWS):
        toks = [board.token(r, c) for c in range(COLS)]
        out.append(("row %d:  " % r + "".join("%-8s" % t if len(t) < 8 else t + " " for t in toks)).rstrip())
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--plan", default=os.path.join(HERE, "plan.txt"))
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "levels"))
    ap.add_argument("--only", help="stage index or range, e.g. 20-39")
    ap.add_argument("--fresh", action="store_true", help="ignore tuned header values of existing sources")
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    if not os.path.isdir(args.out):
        print("levelgen: %s is not a folder (make it first, or leave --out out)" % args.out, file=sys.stderr)
        return 2
    if not os.path.isfile(args.plan):
        print("levelgen: no plan file %s" % args.plan, file=sys.stderr)
        return 2
    differ = []
    plan = read_plan(args.plan)
    lo, hi = 0, 10 ** 9
    if args.only:
        a, _, b = args.only.partition("-")
        if not a.isdigit() or not (b or a).isdigit() or int(a) > int(b or a):
            print("levelgen: --only takes a stage index or a range N-M, not '%s'" % args.only, file=sys.stderr)
            return 2
        lo, hi = int(a), int(b or a)
    # The hand-made stages' boards count too: no generated stage may repeat one.
    boards = {}
    made = args.out if os.path.exists(os.path.join(args.out, "m0.level")) else os.path.join(ROOT, "assets", "levels")
    for s in range(min(plan)):
        cells = written_board(os.path.join(made, "m%d.level" % s))
        if cells:
            boards.setdefault(cells, s)
    jelly_areas = [0] * AREAS
    for s in sorted(plan):
        if s > hi:
            break
        # A board another stage already has is laid out again with notches cut in its sides
        # (the stages before the range are laid out too, to know their boards).
        for variant in range(4):
            rng = random.Random(1000 + s)
            try:
                level, goals, board = generate(plan[s], rng, variant, jelly_areas)
            except PlanError as e:
                print("levelgen: %s" % e, file=sys.stderr)
                return 2
            cells = tuple(board.token(r, c) for r in range(ROWS) for c in range(COLS))
            if cells not in boards:
                break
        else:
            print("levelgen: stage %d would have the board of stage %d; change its plan line"
                  % (s, boards[cells]), file=sys.stderr)
            return 2
        boards[cells] = s
        jelly_areas = level["jelly_areas"]
        if s < lo:
            continue
        path = os.path.join(args.out, "m%d.level" % s)
        kept = {} if args.fresh else kept_header(path)
        text = render(plan[s], level, goals, board, kept)
        if args.check:
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                differ.append(s)
            continue
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
    if differ:
        print("levelgen: the plan does not give the committed sources of stages %s"
              % ", ".join(map(str, differ)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
