#!/usr/bin/env python3
"""Writes the difficulty report (docs/difficulty.md and its chart docs/difficulty.png) from the
output of `tiddok-cli autoplay` over the stages, one run per player model, and the level
sources they were built from.

usage: report.py --casual FILE [--novice FILE] [--expert FILE] [--seed S] [--seconds S]
                 [--levels DIR] [--out-md FILE] [--out-png FILE]
Each FILE holds the game lines and stage summaries of one persona on the reporting seeds.
The chart is drawn with gnuplot (its pngcairo terminal).
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

from tune import GAMES as TUNING_GAMES, SEED as TUNING_SEED, goal_lengths, header, median, planned_rate

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CLOUD_AFTER = [14 + 13 * j for j in range(15)]  # stage numbers with a cloud after them

# Mechanics by what the level source holds: (name, test on the text of the board rows).
MECHANICS = [
    ("jelly", r"\+j\d*\b"), ("stones", r"\+stone"), ("cages", r"\+cage"), ("ice", r"\+ice"),
    ("viruses", r"\+virus"), ("dirt", r"\+dirt"), ("dirt sources", r"(?<![\w])D\b"), ("nests", r"\+nest"),
    ("sea walls", r"\+seawall"), ("rocks", r":wall\d+"), ("gold", r"(?<![\w])M\b"), ("creatures", r"(?<![\w])C\b|:creature"),
    ("ropes", r"(?<![\w])R[urdl]+"), ("doors", r"(?<![\w])I\d+"), ("surprise gems", r":surprise\d"), ("bee gems", r":bee\d"),
]
CAPS = [("eggs", "cap_egg"), ("time bombs", "cap_time_bomb"), ("+5 s gems", "cap_time_gem")]
GOALS = [("colour", r"^WIN_COLOR_\d\s+([1-9]\d*)"), ("score", r"^WIN_SCORE\s+([1-9]\d*)"),
         ("gold", r"^WIN_GOLD\s+([1-9]\d*)"), ("stones", r"^WIN_STONE\s+([1-9]\d*)"),
         ("jelly", r"^WIN_JELLY\s+([1-9]\d*)"), ("cages", r"^WIN_CAGE\s+([1-9]\d*)"),
         ("viruses", r"^WIN_VIRUS\s+([1-9]\d*)")]
PERSONAS = ("casual", "novice", "expert")


def describe(path):
    with open(path) as f:
        text = f.read()
    rows = "\n".join(l.split("#")[0] for l in text.splitlines() if l.startswith("row "))
    mech = [name for name, rx in MECHANICS if re.search(rx, rows)]
    mech += [name for name, key in CAPS if header(text, key) > 0]
    if "-" in re.sub(r"row \d:", "", rows).split():
        mech.append("shaped")
    goals = [name for name, rx in GOALS if re.search(rx, text, re.M)]
    t, s = header(text, "time"), header(text, "steps")
    limit = "%d s" % t if t else "%d moves" % s
    return {"mechanics": mech, "goals": goals, "limit": limit, "colors": header(text, "colors"),
            "star3": header(text, "star3")}


def wilson(wins, n, z=1.96):
    """The 95 % Wilson score interval of a rate of wins in n games."""
    if n == 0:
        return 0.0, 1.0
    p = wins / n
    d = 1 + z * z / n
    c = (p + z * z / (2 * n)) / d
    h = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
    return max(0.0, c - h), min(1.0, c + h)


def stars_for(score, star3):
    """The win window's stars: 3 from the three-star score, 2 from two thirds of it, else 1."""
    return 3 if score >= star3 else 2 if score >= star3 * 2 // 3 else 1


def read_run(path):
    """stage -> {"games": n, "wins": w, "scores": winning scores, "seeds": [...]} from
    autoplay's game lines."""
    out = {}
    try:
        with open(path) as f:
            text = f.read()
    except OSError as e:
        sys.exit("report: cannot read %s: %s" % (path, e.strerror))
    for n, line in enumerate(text.splitlines(), 1):
        try:
            j = json.loads(line)
        except ValueError:
            sys.exit("report: %s:%d: not a line of tiddok-cli autoplay" % (path, n))
        if not isinstance(j, dict) or "stage" not in j:
            sys.exit("report: %s:%d: not a line of tiddok-cli autoplay" % (path, n))
        if "seed" not in j:
            continue  # a stage summary
        s = out.setdefault(j["stage"], {"games": 0, "wins": 0, "scores": [], "seeds": [], "won": []})
        s["games"] += 1
        s["seeds"].append(j["seed"])
        if j.get("won"):
            s["wins"] += 1
            s["scores"].append(j.get("score", 0))
            s["won"].append(j)
    return out


def rate(run, s):
    r = run.get(s) if run else None
    return r["wins"] / r["games"] if r and r["games"] else None


def ranges(numbers):
    """1, 2, 3, 5 -> "1-3, 5"."""
    out, start, prev = [], None, None
    for n in numbers + [None]:
        if start is not None and (n is None or n != prev + 1):
            out.append(str(start) if start == prev else "%d-%d" % (start, prev))
            start = None
        if n is not None and start is None:
            start = n
        prev = n
    return ", ".join(out)


def groups(stages):
    """The stages between two clouds: [1..14], [15..27], ... (0-based indexes)."""
    out, cur = [], []
    for s in stages:
        cur.append(s)
        if s + 1 in CLOUD_AFTER:
            out.append(cur)
            cur = []
    if cur:
        out.append(cur)
    return out


def check_targets(stages, runs, stars):
    """Each target of the curve, and the stages that miss it."""
    cas, nov, exp = runs.get("casual"), runs.get("novice"), runs.get("expert")
    res = []

    def miss(name, bad):
        res.append((name, bad))

    miss("stages 1 to 4: the novice wins at least 80 %",
         [s + 1 for s in stages if s < 4 and nov and rate(nov, s) is not None and rate(nov, s) < 0.80] if nov else None)
    miss("stages 1 to 4: the casual player wins at least 95 %",
         [s + 1 for s in stages if s < 4 and rate(cas, s) < 0.95])
    miss("stages 5 to 20: the casual player wins at least 70 %",
         [s + 1 for s in stages if 4 <= s < 20 and rate(cas, s) < 0.70])
    miss("from stage 21: the casual player within 10 points of the plan",
         [s + 1 for s in stages if s >= 20 and abs(rate(cas, s) - planned_rate(s)) > 0.10])
    hardest, easiest = [], []
    for g in groups(stages):
        if g[-1] + 1 in CLOUD_AFTER and len(g) > 1:
            if rate(cas, g[-1]) > min(rate(cas, s) for s in g[:-1]):
                hardest.append(g[-1] + 1)
        if g[0] > 0 and len(g) > 3:
            top = sorted((rate(cas, s) for s in g), reverse=True)[:3]
            if rate(cas, g[0]) < top[-1]:
                easiest.append(g[0] + 1)
    miss("the stage before each cloud is the hardest of its group", hardest)
    miss("the first stage after each cloud is among the three easiest of its group", easiest)
    miss("no stage is won by the expert less often than by the casual player",
         [s + 1 for s in stages if exp and rate(exp, s) is not None and rate(exp, s) < rate(cas, s)] if exp else None)
    miss("casual wins reach both two and three stars",
         [s + 1 for s in stages if not (stars[s][2] and stars[s][3])])
    miss("the featured obstacle takes the casual player at least as long as the colour goal",
         [s + 1 for s in stages if lengths(cas, s) and lengths(cas, s)[0] < lengths(cas, s)[1]])
    return res


def lengths(run, s):
    """The median move at which the casual player's won games met the obstacle goals, and the
    colour goals (the later goal of each kind); None for a stage without both kinds."""
    r = run.get(s) if run else None
    pairs = goal_lengths(r["won"]) if r else []
    if not pairs:
        return None
    return median(p[0] for p in pairs), median(p[1] for p in pairs)


def chart(stages, runs, out_png, games):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "stages.dat")
        with open(data, "w") as f:
            for s in stages:
                cols = [s + 1, planned_rate(s) if s >= 20 or s == 13 else float("nan")]
                for p in PERSONAS:
                    r = runs.get(p, {}).get(s)
                    if r:
                        lo, hi = wilson(r["wins"], r["games"])
                        cols += [r["wins"] / r["games"], lo, hi]
                    else:
                        cols += [float("nan")] * 3
                f.write(" ".join("NaN" if isinstance(c, float) and math.isnan(c) else str(c) for c in cols) + "\n")
        clouds = "".join("set arrow from %d.5, graph 0 to %d.5, graph 1 nohead lc rgb '#9ab0c8' dt 2\n" % (c, c)
                         for c in CLOUD_AFTER if c < 200)
        plots = ["'%s' using 1:2 with lines lw 2 lc rgb '#777777' title 'planned (casual)'" % data,
                 "'%s' using 1:3:4:5 with yerrorbars pt 7 ps 0.5 lc rgb '#d2452b' title 'casual, 95%% interval'" % data]
        if "expert" in runs:
            plots.append("'%s' using 1:9 with points pt 2 ps 0.5 lc rgb '#2b8a3e' title 'expert'" % data)
        if "novice" in runs:
            plots.append("'%s' using 1:6 with points pt 6 ps 0.5 lc rgb '#4a7fc1' title 'novice'" % data)
        script = """set terminal pngcairo size 1400,600 font 'DejaVu Sans,11'
set output '%s'
set title 'Tiddok: win rate by stage, %d games a persona (dashed lines: clouds)'
set xlabel 'stage'
set ylabel 'win rate'
set xrange [0.5:%d.5]
set yrange [0:1.05]
set key bottom left
set grid ytics
%s
plot %s
""" % (out_png, games, stages[-1] + 1, clouds, ", \\\n     ".join(plots))
        gp = os.path.join(tmp, "chart.gp")
        with open(gp, "w") as f:
            f.write(script)
        r = subprocess.run(["gnuplot", gp], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("report: gnuplot failed: " + r.stderr.strip())


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for p in PERSONAS:
        ap.add_argument("--" + p, required=(p == "casual"))
    ap.add_argument("--seed", type=int, default=0, help="the first reporting seed (for the text)")
    ap.add_argument("--seconds", type=float, default=0)
    ap.add_argument("--jobs", type=int, default=0, help="the bot's worker processes (for the text)")
    ap.add_argument("--note", default="", help="a paragraph on how this run was made")
    ap.add_argument("--levels", default=os.path.join(ROOT, "assets", "levels"))
    ap.add_argument("--out-md", default=os.path.join(ROOT, "docs", "difficulty.md"))
    ap.add_argument("--out-png", default=os.path.join(ROOT, "docs", "difficulty.png"))
    args = ap.parse_args()

    runs = {p: read_run(getattr(args, p)) for p in PERSONAS if getattr(args, p)}
    for p, run in runs.items():
        if not run:
            sys.exit("report: no games in %s" % getattr(args, p))
        # A run cut short ends in a stage with fewer games: it is left out.
        most = max(r["games"] for r in run.values())
        for s in [s for s, r in run.items() if r["games"] < most]:
            del run[s]
    cas = runs["casual"]
    stages = sorted(cas)
    games = {p: cas[stages[0]]["games"] if p == "casual" else runs[p][min(runs[p])]["games"] for p in runs if runs[p]}
    seeds = {p: (min(runs[p][stages[0]]["seeds"]), max(runs[p][stages[0]]["seeds"])) for p in runs if runs[p].get(stages[0])}
    overlap = [p for p, (lo, hi) in seeds.items() if lo <= TUNING_SEED + TUNING_GAMES - 1 and hi >= TUNING_SEED]
    if overlap:
        sys.exit("report: the %s games use tuning seeds (%d to %d); report on others"
                 % (", ".join(overlap), TUNING_SEED, TUNING_SEED + TUNING_GAMES - 1))
    chart(stages, runs, args.out_png, games["casual"])
    # The stars of the casual wins by the star scores the sources hold now.
    levels = {s: describe(os.path.join(args.levels, "m%d.level" % s)) for s in stages}
    stars = {}
    for s in stages:
        stars[s] = {1: 0, 2: 0, 3: 0}
        for score in cas[s]["scores"]:
            stars[s][stars_for(score, levels[s]["star3"])] += 1
    targets = check_targets(stages, runs, stars)

    lines = []
    lines.append("# Difficulty of the 200 stages")
    lines.append("")
    lines.append("Written by `scripts/difficulty.sh`: the bot (`tiddok-cli autoplay`, docs/bot.md) plays every")
    lines.append("stage as each player model (`--persona`) through the real game scene, Release build:")
    for p in PERSONAS:
        if p in seeds:
            lines.append("- %s: %d games a stage, seeds %d to %d;" % (p, games[p], seeds[p][0], seeds[p][1]))
    lines.append("")
    lines.append("The limits and star scores were set (`tools/levelgen/tune.py`, docs/levels.md) from the")
    lines.append("casual player's games on **other seeds, %d to %d** (%d a stage), and the novice's on stages"
                 % (TUNING_SEED, TUNING_SEED + TUNING_GAMES - 1, TUNING_GAMES))
    lines.append("1 to 4, so the rates below are fresh measurements, not the numbers the limits were fitted")
    lines.append("to. Each rate has its 95 % (Wilson) interval. The last column is the median move at which")
    lines.append("the casual player's won games met the obstacle goals (gold, stones, jelly, cages, viruses)")
    lines.append("and the colour goals, on stages with both: the featured obstacle should be what takes longer.")
    if args.seconds:
        lines.append("")
        lines.append("This run took %.0f s of wall time (%.1f minutes)%s." % (
            args.seconds, args.seconds / 60.0, " with `--jobs %d`" % args.jobs if args.jobs else ""))
    if args.note:
        lines.append("")
        lines.append(args.note)
    if len(stages) < 200:
        lines.append("")
        lines.append("**This run measured %d of the 200 stages**; the targets below are judged on those alone." % len(stages))
        for p in ("novice", "expert"):
            if p in runs and len(runs[p]) < len(stages):
                lines.append("The %s was measured on %d of them (stages %s)." % (
                    p, len(runs[p]), ranges([s + 1 for s in sorted(runs[p])])))
    lines.append("")
    lines.append("## Targets")
    lines.append("")
    lines.append("| Target | Met | Stages that miss it |")
    lines.append("|---|---|---|")
    for name, bad in targets:
        if bad is None:
            lines.append("| %s | not measured | - |" % name)
        else:
            lines.append("| %s | %s | %s |" % (name, "yes" if not bad else "no", ", ".join(map(str, bad)) or "-"))
    lines.append("")
    lines.append("![win rate by stage, with 95 % intervals](difficulty.png)")
    lines.append("")
    head = "| Stage | Mechanics | Goals | Limit | Plan | Casual (95 % interval) |"
    rule = "|---:|---|---|---:|---:|---:|"
    for p in ("novice", "expert"):
        if p in runs:
            head += " %s |" % p.capitalize()
            rule += "---:|"
    head += " Casual wins with 2 / 3 stars | Three stars | Obstacle / colour goal met at |"
    rule += "---:|---:|---:|"
    lines += [head, rule]
    for s in stages:
        d = levels[s]
        cloud = " (cloud)" if (s + 1) in CLOUD_AFTER else ""
        r = cas[s]
        lo, hi = wilson(r["wins"], r["games"])
        plan = "%.0f%%" % (100 * planned_rate(s)) if s >= 20 or s == 13 else ("≥ 95%" if s < 4 else "≥ 70%")
        row = "| %d%s | %s | %s | %s | %s | %.0f%% (%.0f–%.0f) |" % (
            s + 1, cloud, ", ".join(d["mechanics"]) or "-", ", ".join(d["goals"]), d["limit"], plan,
            100 * r["wins"] / r["games"], 100 * lo, 100 * hi)
        for p in ("novice", "expert"):
            if p in runs:
                q = runs[p].get(s)
                if q:
                    qlo, qhi = wilson(q["wins"], q["games"])
                    row += " %.0f%% (%.0f–%.0f) |" % (100 * q["wins"] / q["games"], 100 * qlo, 100 * qhi)
                else:
                    row += " - |"
        row += " %d / %d | %d |" % (stars[s][2], stars[s][3], d["star3"])
        gl = lengths(cas, s)
        row += " %s |" % ("%g / %g" % gl if gl else "-")
        lines.append(row)
    with open(args.out_md + ".tmp", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(args.out_md + ".tmp", args.out_md)
    return 0


if __name__ == "__main__":
    sys.exit(main())
