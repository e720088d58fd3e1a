#!/usr/bin/env python3
"""Plays the tutorial steps of stages m0 to m3 on their level sources, many times over.

A model of the board rules the tutorial boards rely on: line matching with the special
gems it makes, cages (a caged gem matches but does not move, and a clear breaks the cage
and leaves the gem), straight falls, the spawners' colour choice (never one of the two
most common colours on the board, nor one that completes a vertical three under the
spawner), the magic wand and the hammer. The spawners' choices are random, and every other
run evaluates landed gems in a shuffled order (gems landing at different frames), so each run
takes a different path. Every guided swap must make exactly its line, the special gems
its bubble names must be where the next steps want them, every tool must find a gem it
can act on, and the board must have a move whenever it comes to rest.

usage: tutorial_boards.py LEVELS_DIR [RUNS]       exit 1 if any run fails
"""
import random
import sys

# Guided steps per stage; cells are column + row x 9. ('is', cell, types): the gem of the
# cell is of one of these types once the board is at rest.
STEPS = {
    'm0': [('swap', 31, 30, {30, 39, 48}), ('swap', 46, 55, {55, 56, 57}),
           ('swap', 42, 43, {34, 43, 52}), ('swap', 53, 62, {60, 61, 62})],
    'm1': [('hammer', 49), ('hammer', 67)],
    'm2': [('swap', 41, 40, {22, 31, 40, 49, 58}), ('is', 40, {4}), ('wand', 49), ('magicswap', 40, 49)],
    'm3': [('swap', 31, 40, {39, 40, 41, 49, 58}), ('is', 58, {3}), ('is', 40, {1, 2}), ('wand', 49),
           ('stripedswap', 40, 49)],
}


def col(c): return c % 9
def row(c): return c // 9


def read_level(path):
    """Colours, spawner cells, gems (0 = random) and caged cells of a source with plain and
    striped gems and cages only."""
    colors, gems, spawners, caged = 0, [0] * 90, set(), set()
    for line in open(path):
        toks = line.split('#')[0].split()
        if not toks:
            continue
        if toks[0] == 'colors':
            colors = int(toks[1])
        if toks[0] == 'row':
            r = int(toks[1].rstrip(':'))
            for c, t in enumerate(toks[2:]):
                if t.startswith('.+cage'):
                    caged.add(r * 9 + c)
                    t = '.' + t[len('.+cage'):]
                if t == 'S':
                    spawners.add(r * 9 + c)
                elif t.startswith('.:row') or t.startswith('.:col'):
                    gems[r * 9 + c] = (20 if t[2] == 'r' else 10) + int(t[5:])
                elif t.startswith('.:'):
                    gems[r * 9 + c] = int(t[2:])
                elif t != '.':
                    raise SystemExit('%s: only plain and striped gems and cages are modelled, not %s' % (path, t))
    return colors, gems, spawners, caged


class Board:
    def __init__(self, gems, colors, spawners, rng, shuffled, caged=()):
        self.g, self.n, self.spawners, self.rng, self.shuffled = list(gems), colors, spawners, rng, shuffled
        self.caged = set(caged)  # a caged gem matches but cannot move; a clear breaks the cage
        self.pending, self.new = [], set()
        # Random plain cells get colours that make no line, as the starting board does.
        for c in range(90):
            if c not in spawners and self.g[c] == 0:
                opts = list(range(1, colors + 1))
                rng.shuffle(opts)
                for k in opts:
                    self.g[c] = k
                    if not self.line_at(self.g, c):
                        break

    def playable(self, c): return c not in self.spawners

    def movable(self, c): return self.playable(c) and c not in self.caged

    def same(self, a, b):
        v = self.g[b]
        return self.playable(b) and v != 0 and v % 10 != 7 and v % 10 == self.g[a] % 10

    def line_at(self, vals, pos):
        """The swap test: does the value at pos complete a line of three?"""
        if vals[pos] <= 0 or not self.playable(pos) or vals[pos] % 10 == 7:
            return False
        c = vals[pos] % 10
        ok = lambda x: self.playable(x) and vals[x] != 0 and vals[x] % 10 == c
        for step, edge_lo, edge_hi in ((1, lambda x: col(x) == 0, lambda x: col(x) == 8),
                                       (9, lambda x: row(x) == 0, lambda x: row(x) == 9)):
            n, x = 1, pos
            for _ in range(2):
                if edge_lo(x) or not ok(x - step): break
                x -= step; n += 1
            x = pos
            for _ in range(2):
                if edge_hi(x) or not ok(x + step): break
                x += step; n += 1
            if n >= 3:
                return True
        return False

    def has_move(self):
        for i in range(90):
            for n in ([i + 1] if col(i) < 8 else []) + ([i + 9] if row(i) < 9 else []):
                if self.movable(i) and self.movable(n) and self.g[i] and self.g[n]:
                    v = list(self.g); v[i], v[n] = v[n], v[i]
                    if self.line_at(v, i) or self.line_at(v, n):
                        return True
        return False

    def match(self, pos):
        """One evaluation from pos: clears its lines, makes the special gems; returns the cells."""
        visited, clear, specials = set(), [], []
        c = self.g[pos] % 10

        def search(p):
            nonlocal clear
            if p in visited: return
            visited.add(p)
            if not self.playable(p) or self.g[p] == 0 or self.g[p] % 10 == 7: return
            h, v = [p], [p]
            x = p
            while col(x) > 0 and self.same(p, x - 1): x -= 1; h.append(x)
            x = p
            while col(x) < 8 and self.same(p, x + 1): x += 1; h.append(x)
            x = p
            while row(x) > 0 and self.same(p, x - 9): x -= 9; v.append(x)
            x = p
            while row(x) < 9 and self.same(p, x + 9): x += 9; v.append(x)
            v = v if len(v) >= 3 else []
            h = h if len(h) >= 3 else []
            for cells in (v, h):
                merged = list(cells) + clear
                clear = [x for i, x in enumerate(merged) if x not in merged[:i]]
            s = {'pos': p, 'area': 0, 'magic': 0, 'row': 0, 'col': 0}
            if v:
                if h: s['area'] += 1
                if len(v) >= 5: s['magic'] += 1
                elif len(v) == 4: s['row'] += 1
            if len(h) >= 5: s['magic'] += 1
            elif len(h) == 4: s['col'] += 1
            if any(s[k] for k in ('area', 'magic', 'row', 'col')) and (s['area'] or not specials):
                specials.append(s)
            for q in v + h: search(q)

        search(pos)
        if len(specials) >= 2:
            specials = [s for s in specials if s['area']]
        for p in clear:
            self.bomb(p)
        for s in specials:
            p = s['pos']
            if self.g[p]: continue
            for v in [c + 30] * s['area'] + [47] * s['magic'] + [c + 20] * s['row'] + [c + 10] * s['col']:
                if self.g[p] == 0:
                    self.g[p] = v; self.new.add(p)
                else:
                    free = [x for x in self.sides(p) if x >= 0 and self.playable(x) and self.g[x] == 0]
                    if free: self.g[free[0]] = v; self.new.add(free[0])
        return clear

    def sides(self, p):
        s = [p + 9 if row(p) < 9 else -1, p - 9 if row(p) > 0 else -1,
             p - 1 if col(p) > 0 else -1, p + 1 if col(p) < 8 else -1]
        self.rng.shuffle(s)
        return s

    def bomb(self, p):
        if p in self.caged:  # the cage takes the hit, the gem stays
            self.caged.discard(p)
            return
        v = self.g[p]
        if v == 0 or v // 10 == 11 or p in self.new: return
        self.g[p] = 0
        if v // 10 in (1, 2, 3, 4):
            self.pending.append((p, v))  # goes off after the evaluations of this frame

    def explode_pending(self):
        while self.pending:
            p, v = self.pending.pop(0)
            t, cells = v // 10, []
            if t == 1: cells = [r * 9 + col(p) for r in range(10)]
            elif t == 2: cells = [row(p) * 9 + k for k in range(9)]
            elif t == 3:
                cells = [(row(p) + dy) * 9 + col(p) + dx for dx in range(-2, 3) for dy in range(-2, 3)
                         if abs(dx) + abs(dy) <= 2 and 0 <= col(p) + dx < 9 and 0 <= row(p) + dy < 10]
            elif t == 4:
                k = v % 10 if v % 10 != 7 else self.rng.randrange(self.n) + 1
                cells = [x for x in range(90) if self.g[x] and self.g[x] % 10 == k]
            for x in cells:
                if x != p and self.playable(x): self.bomb(x)

    def spawn_colour(self, s):
        counts = {k: 0 for k in range(1, self.n + 1)}
        for v in self.g:
            if v and 1 <= v % 10 <= self.n: counts[v % 10] += 1
        ranked = sorted(counts, key=lambda k: (-counts[k], k))
        out = {ranked[0], ranked[1]}
        if s + 18 < 90 and self.g[s + 9] and self.g[s + 18] and self.g[s + 9] % 10 == self.g[s + 18] % 10:
            out.add(self.g[s + 9] % 10)
        cands = [k for k in range(1, self.n + 1) if k not in out] or [k for k in ranked[2:]]
        return self.rng.choice(cands)

    def fall(self):
        """Spawns and falls until nothing moves; the cells where gems came to rest."""
        landed = set()
        while True:
            for s in sorted(self.spawners):
                if self.g[s] == 0: self.g[s] = self.spawn_colour(s)
            moved = set()
            for r in range(8, -1, -1):
                for c in range(9):
                    i = r * 9 + c
                    if self.g[i] and i not in self.caged and self.g[i + 9] == 0 and self.playable(i + 9):
                        self.g[i + 9], self.g[i] = self.g[i], 0
                        moved.add(i + 9); landed.discard(i)
            if not moved:
                return landed
            landed |= moved

    def settle(self, cells):
        while cells:
            order = sorted(cells)
            if self.shuffled: self.rng.shuffle(order)
            self.new = set()
            for i in order:
                if self.g[i] and self.playable(i): self.match(i)
            self.explode_pending()
            self.new = set()
            cells = self.fall()

    def play(self, step):
        kind = step[0]
        if kind == 'swap':
            _, a, b, expect = step
            v = list(self.g); v[a], v[b] = v[b], v[a]
            if not self.movable(a) or not self.movable(b) or not self.g[a] or not self.g[b] \
                    or not (self.line_at(v, a) or self.line_at(v, b)):
                return 'swap %d-%d refused' % (a, b)
            self.g, self.new, got = v, set(), set()
            for i in sorted((a, b)):
                if self.g[i]: got |= set(self.match(i))
            self.explode_pending()
            if got != expect:
                return 'swap %d-%d cleared %s, not %s' % (a, b, sorted(got), sorted(expect))
            self.settle(self.fall())
        elif kind == 'wand':
            v = self.g[step[1]]
            if v == 0 or v // 10 != 0: return 'wand finds %d on %d' % (v, step[1])
            self.g[step[1]] = v % 10 + self.rng.choice((10, 20))
        elif kind == 'hammer':
            v = self.g[step[1]]
            if v == 0 or v // 10 == 11: return 'hammer finds %d on %d' % (v, step[1])
            self.new = set(); self.bomb(step[1]); self.explode_pending(); self.settle(self.fall())
        elif kind == 'is':
            if self.g[step[1]] // 10 not in step[2]:
                return 'gem %d on %d, not of a type in %s' % (self.g[step[1]], step[1], step[2])
        elif kind in ('magicswap', 'stripedswap'):
            # a magic gem (type 4) or a striped gem (1, 2) swapped with the wand's striped gem
            a, b = step[1], step[2]
            want = (4,) if kind == 'magicswap' else (1, 2)
            if self.g[a] // 10 not in want or self.g[b] // 10 not in (1, 2):
                return '%s finds %d and %d' % (kind, self.g[a], self.g[b])
        return None


def run(path, steps, seed):
    colors, gems, spawners, caged = read_level(path)
    b = Board(gems, colors, spawners, random.Random(seed), seed % 2 == 1, caged)
    b.fall()
    if b.has_move() is False or any(b.line_at(b.g, c) for c in range(90) if b.playable(c)):
        return 'the starting board has a line or no move'
    for i, step in enumerate(steps):
        if not b.has_move(): return 'no move before step %d' % (i + 1)
        why = b.play(step)
        if why: return 'step %d: %s' % (i + 1, why)
    return None


def main():
    levels = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    failed = 0
    for name, steps in STEPS.items():
        bad = {}
        for seed in range(runs):
            why = run('%s/%s.level' % (levels, name), steps, seed)
            if why: bad[why] = bad.get(why, 0) + 1
        for why, n in bad.items():
            print('%s: %d of %d runs: %s' % (name, n, runs, why))
        failed += sum(bad.values())
    print('%d passed, %d failed' % (len(STEPS) * runs - failed, failed))
    return 1 if failed else 0


sys.exit(main())
