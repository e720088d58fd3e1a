#!/usr/bin/env python3
"""Writes the difficulty report (docs/difficulty.md and its chart docs/difficulty.png) from the
output of `tiddok-cli autoplay` over the stages and the level sources they were built from.

usage: report.py AUTOPLAY_OUTPUT [--seconds S] [--levels DIR] [--out-md FILE] [--out-png FILE]
The chart is drawn with gnuplot (its pngcairo terminal).
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

from tune import header  # a number of a level source's header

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


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("output")
    ap.add_argument("--seconds", type=float, default=0)
    ap.add_argument("--levels", default=os.path.join(ROOT, "assets", "levels"))
    ap.add_argument("--out-md", default=os.path.join(ROOT, "docs", "difficulty.md"))
    ap.add_argument("--out-png", default=os.path.join(ROOT, "docs", "difficulty.png"))
    args = ap.parse_args()

    summaries = {}
    with open(args.output) as f:
        for line in f:
            j = json.loads(line)
            if "games" in j:
                summaries[j["stage"]] = j
    if not summaries:
        sys.exit("report: no stage summaries in %s" % args.output)
    stages = sorted(summaries)
    games = summaries[stages[0]]["games"]

    # The chart: win rate (left axis) and median winning score (right axis) by stage number.
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "stages.dat")
        with open(data, "w") as f:
            for s in stages:
                j = summaries[s]
                med = (j["win_score"] or {}).get("median", 0)
                f.write("%d %.3f %d\n" % (s + 1, j["win_rate"], med))
        clouds = "".join("set arrow from %d.5, graph 0 to %d.5, graph 1 nohead lc rgb '#9ab0c8' dt 2\n" % (c, c)
                         for c in CLOUD_AFTER if c < 200)
        script = """set terminal pngcairo size 1400,560 font 'DejaVu Sans,11'
set output '%s'
set title 'Tiddok: the bot over %d stages, %d games each (dashed lines: clouds)'
set xlabel 'stage'
set ylabel 'win rate'
set y2label 'median winning score'
set xrange [0.5:%d.5]
set yrange [0:1.05]
set logscale y2
set y2range [1000:*]
set ytics nomirror
set y2tics
set key top right
set grid ytics
%s
plot '%s' using 1:2 with linespoints pt 7 ps 0.6 lw 1.5 lc rgb '#d2452b' title 'win rate', \\
     '%s' using 1:3 axes x1y2 with impulses lw 2 lc rgb '#4a7fc1' title 'median winning score'
""" % (args.out_png, len(stages), games, stages[-1] + 1, clouds, data, data)
        gp = os.path.join(tmp, "chart.gp")
        with open(gp, "w") as f:
            f.write(script)
        r = subprocess.run(["gnuplot", gp], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("report: gnuplot failed: " + r.stderr.strip())

    won_all = sum(1 for s in stages if summaries[s]["wins"] >= 1)
    trivial = [s + 1 for s in stages if s >= 29 and summaries[s]["wins"] >= summaries[s]["games"]]
    lines = []
    lines.append("# Difficulty of the 200 stages")
    lines.append("")
    lines.append("Written by `scripts/difficulty.sh`: the bot (`tiddok-cli autoplay`, docs/bot.md) plays every")
    lines.append("stage %d times (seeds 1 to %d) through the real game scene, Release build." % (games, games))
    if args.seconds:
        lines.append("This run took %.0f s of wall time." % args.seconds)
    lines.append("")
    lines.append("- Stages won by the bot at least once: **%d of %d**." % (won_all, len(stages)))
    lines.append("- Stages from stage 30 on won in every game: %s." % (", ".join(map(str, trivial)) if trivial else "none"))
    lines.append("- Limits and star scores come from these games (the rule is in docs/levels.md); the")
    lines.append("  win rate falls across the map and rises again after each cloud (stages 15, 28, 41, ...).")
    lines.append("")
    lines.append("![win rate and median winning score by stage](difficulty.png)")
    lines.append("")
    lines.append("| Stage | Mechanics | Goals | Colours | Limit | Wins | Win rate | Median score | Median winning score | Three stars |")
    lines.append("|---:|---|---|---:|---:|---:|---:|---:|---:|---:|")
    for s in stages:
        j = summaries[s]
        d = describe(os.path.join(args.levels, "m%d.level" % s))
        ws = j["win_score"] or {}
        cloud = " (cloud)" if (s + 1) in CLOUD_AFTER else ""
        lines.append("| %d%s | %s | %s | %d | %s | %d/%d | %.0f%% | %d | %s | %d |" % (
            s + 1, cloud, ", ".join(d["mechanics"]) or "-", ", ".join(d["goals"]), d["colors"], d["limit"],
            j["wins"], j["games"], 100 * j["win_rate"], (j["score"] or {}).get("median", 0),
            ws.get("median", "-"), d["star3"]))
    with open(args.out_md + ".tmp", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(args.out_md + ".tmp", args.out_md)
    return 0


if __name__ == "__main__":
    sys.exit(main())
