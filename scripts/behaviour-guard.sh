#!/usr/bin/env bash
# Behaviour guard: prints a deterministic record of play that changes with any change to the
# board's behaviour, for changes that must not alter play (speed work, refactoring).
#
#   scripts/behaviour-guard.sh [BUILD_DIR] > after.txt     # BUILD_DIR: a Release build, default build/release
#   diff before.txt after.txt                               # record "before" from main's build first
#
# The record (about a minute and a half on 6 cores):
#   1. the bot (`tiddok-cli autoplay`) on all 200 stages, 3 seeds each, every game's line, and
#      each won game replayed (`tiddok-cli run`) with the board's hash after every move;
#   2. the hint player (`autoplay --hint-only`) on all 200 stages, 3 seeds each;
#   3. every committed scenario (`tiddok-cli run`, with the game's log), the tutorial and
#      board scenarios also with seeds 1..8 in place of their own;
#   4. every committed UI script (`tiddok-cli play`, with the log) and a 3 s boot.
# The scenario and script files are those of the source tree the build was configured from,
# paths printed relative to it, so builds of two worktrees compare line for line.
# GUARD_JOBS (default 6, at most 6) sets the bot's worker processes; all runs are nice'd.
set -euo pipefail

build=${1:-build/release}
[[ -d $build ]] || { echo "behaviour-guard: no build folder $build (build it: scripts/build.sh release)" >&2; exit 2; }
build=$(cd "$build" && pwd)
cli="$build/tiddok-cli"
[[ -x $cli ]] || { echo "behaviour-guard: no tiddok-cli in $build (build it: scripts/build.sh release)" >&2; exit 2; }
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[[ -n $src && -d $src ]] || src=$(cd "$(dirname "$0")/.." && pwd)
jobs=${GUARD_JOBS:-6}
(( jobs >= 1 && jobs <= 6 )) || jobs=6
command -v python3 > /dev/null || { echo "behaviour-guard: needs python3 (for the seeded scenario copies)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$src"

T() { nice -n 19 "$cli" "$@"; }

# One file command: its stdout, then its log (stderr) with the temporary folder's name hidden,
# then its exit status. A failing run is recorded, not fatal: its record is the evidence.
record() {
    local name=$1
    shift
    echo "== $name"
    local rc=0
    T "$@" > "$tmp/out" 2> "$tmp/err" || rc=$?
    cat "$tmp/out"
    if [[ -s $tmp/err ]]; then
        echo "-- log"
        sed -e "s#$tmp#TMP#g" -e 's#/tmp/[A-Za-z0-9._-]*#TMPDIR#g' "$tmp/err"
    fi
    echo "-- exit $rc"
}

echo "### 1. autoplay, stages 0-199, seeds 1-3"
T autoplay --stage 0-199 --games 3 --seed 1 --jobs "$jobs" --replays "$tmp/replays" || echo "-- autoplay exit $?"
echo "### 1b. the won games replayed: after every settle, frame, state, score, moves, hint, hash"
# A dump after every settle of each replay; the run prints it, the record keeps its key fields.
python3 - "$tmp/replays" <<'PY'
import json, pathlib, sys
for f in pathlib.Path(sys.argv[1]).glob("*.json"):
    d = json.loads(f.read_text())
    acts = []
    for a in d["actions"]:
        acts.append(a)
        if a.get("settle"): acts.append({"dump": "m%d" % sum(1 for b in acts if "swap" in b)})
    d["actions"] = acts
    f.write_text(json.dumps(d))
PY
ls "$tmp/replays" | sort -t- -k1.6n -k2.5n > "$tmp/replays.list"
xargs -P "$jobs" -I{} sh -c 'nice -n 19 "$0" run "$1/{}" > "$1/{}.out" 2>&1; echo "-- exit $?" >> "$1/{}.out"' \
    "$cli" "$tmp/replays" < "$tmp/replays.list"
python3 - "$tmp/replays" "$tmp/replays.list" <<'PY'
import json, sys
keys = ("label", "frame", "gameState", "score", "movesMade", "stepsLeft", "timeLeft", "hint", "drawn_mismatch", "hash")
for name in open(sys.argv[2]).read().split():
    print("== " + name[:-len(".json")])
    for line in open("%s/%s.out" % (sys.argv[1], name)):
        if line.startswith("{"):
            d = json.loads(line)
            line = " ".join(str(d.get(k)) for k in keys) + "\n"
        print(line, end="")
PY
echo "### 2. autoplay --hint-only, stages 0-199, seeds 1-3"
T autoplay --stage 0-199 --games 3 --seed 1 --jobs "$jobs" --hint-only || echo "-- autoplay exit $?"

echo "### 3. scenarios"
scenarios=$(git ls-files -- 'tests/*scenarios/*.json' 'fuzz/corpus/scenario/*.json' 2>/dev/null ||
            find tests fuzz/corpus/scenario -path '*scenario*' -name '*.json' | sort)
for f in $scenarios; do
    record "run $f" run "$f" --log
done
# The same scenarios with other seeds: the board plays other colours through the same steps.
# (None of them names a map file by a relative path, so the copies live in the temporary folder.)
for f in $(git ls-files -- 'tests/*scenarios/*.json' 2>/dev/null || find tests -path '*scenarios*' -name '*.json' | sort); do
    for seed in 1 2 3 4 5 6 7 8; do
        copy="$tmp/seed$seed-$(basename "$f")"
        python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["seed"]=int(sys.argv[2]); json.dump(d, open(sys.argv[3], "w"))' \
            "$f" "$seed" "$copy"
        record "run $f with seed $seed" run "$copy"
    done
done

echo "### 4. UI scripts and boot"
for f in $(git ls-files -- 'docs/examples/*.json' 'fuzz/corpus/ui_script/*.json' 2>/dev/null ||
           ls docs/examples/*.json fuzz/corpus/ui_script/*.json); do
    record "play $f" play "$f" --log
done
record "boot 3 s seed 1" boot --seconds 3 --seed 1
