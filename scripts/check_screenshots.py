#!/usr/bin/env python3
"""Compares the pictures scripts/screenshots.sh has just made with the committed ones of
docs/screenshots: check_screenshots.py COMMITTED_DIR MADE_DIR. Every picture the README shows
from that folder must be among them, and each one made must be committed, of the same size,
with at most 2% of its pixels off by more than 24 in some channel (Mesa's rasteriser and a font
update move edges by a pixel). Pictures made by other tools (the phone's frames) are left to
their own tests. Exit 0 when all match, 1 otherwise."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sheet import read_png  # noqa: E402

TOLERANCE, SHARE = 24, 0.02


def differing(a, b):
    (w, h, ra), (_, _, rb) = a, b
    off = 0
    for y in range(0, h, 2):  # every other row and column: a quarter of the pixels, enough
        la, lb = ra[y], rb[y]
        for x in range(0, w * 3, 6):
            if abs(la[x] - lb[x]) > TOLERANCE or abs(la[x + 1] - lb[x + 1]) > TOLERANCE or abs(la[x + 2] - lb[x + 2]) > TOLERANCE:
                off += 1
    return off / (((h + 1) // 2) * ((w + 1) // 2))


def main(committed, made):
    bad = 0
    names = sorted(n for n in os.listdir(made) if n.endswith(".png"))
    if not names:
        print(f"check_screenshots: no pictures in {made}")
        return 1
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "README.md")
    shown = set(re.findall(r"docs/screenshots/([A-Za-z0-9_]+\.png)", open(readme).read()))
    for name in sorted(shown - set(names)):
        print(f"check_screenshots: {name}: the README shows it, scripts/screenshots.sh does not make it")
        bad += 1
    for name in names:
        fresh, kept = os.path.join(made, name), os.path.join(committed, name)
        if not os.path.exists(kept):
            print(f"check_screenshots: {name}: made but not committed")
            bad += 1
            continue
        a, b = read_png(kept), read_png(fresh)
        if a[:2] != b[:2]:
            print(f"check_screenshots: {name}: {a[0]}x{a[1]} committed, {b[0]}x{b[1]} made")
            bad += 1
            continue
        share = differing(a, b)
        print(f"check_screenshots: {name}: {share:.2%} of its pixels differ")
        if share > SHARE:
            bad += 1
    print(f"{len(names) - bad} passed, {bad} failed")
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: check_screenshots.py COMMITTED_DIR MADE_DIR", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
