#!/usr/bin/env bash
# Plays N seeded games (default 40) on every stage that has a map, with the sanitizer build,
# several at once, and reports sanitizer errors, leaks and boards that never came to rest.
# Even games are played by the bot (tiddok-cli autoplay), odd games by random legal swaps,
# drags and taps through the scenario runner (tiddok-cli run).
#   scripts/soak.sh [N]        (JOBS=n at once, CLI=path/to/tiddok-cli, SEED=n)
# Uses build/asan (scripts/build.sh asan). Exit status 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-40}" <<'PY'
import concurrent.futures, json, os, random, re, shutil, subprocess, sys, tempfile, time

n = int(sys.argv[1])
cli = os.environ.get("CLI", "build/asan/tiddok-cli")
assets = os.environ.get("ASSETS", os.path.join(os.path.dirname(cli), "assets"))
jobs = int(os.environ.get("JOBS", "4"))
seed0 = int(os.environ.get("SEED", "1"))
if not os.access(cli, os.X_OK):
    sys.exit(f"soak: no {cli} (build it with scripts/build.sh asan)")
stages = sorted(int(f[1:]) for f in os.listdir(os.path.join(assets, "maps")) if re.fullmatch(r"m\d+", f))
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:halt_on_error=1",
           UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1",
           LSAN_OPTIONS="suppressions=" + os.path.abspath("tests/lsan.supp"))
work = tempfile.mkdtemp(prefix="tiddok-soak-")

def neighbour(rng, c):
    r, k = divmod(c, 9)
    options = [c + d for d, ok in ((-9, r > 0), (9, r < 9), (-1, k > 0), (1, k < 8)) if ok]
    return rng.choice(options)

def random_scenario(stage, seed):
    rng = random.Random(seed)
    actions = [{"settle": True}]
    for _ in range(40):
        c = rng.randrange(90)
        kind = rng.random()
        if kind < 0.6:
            actions += [{"swap": [c, neighbour(rng, c)]}, {"settle": True}]
        elif kind < 0.75:
            actions += [{"drag": [c, neighbour(rng, c)]}, {"settle": True}]
        elif kind < 0.9:
            actions.append({"tap": c})
        else:
            actions.append({"frames": rng.randrange(1, 30)})
    actions.append({"settle": True})
    return {"seed": seed, "level": {"stage": stage}, "actions": actions}

def play(i):
    stage, seed = stages[i % len(stages)], seed0 + i
    if i % 2 == 0:
        args = [cli, "autoplay", "--stage", str(stage), "--games", "1", "--seed", str(seed), "--jobs", "1",
                "--max-moves", "80", "--assets", assets]
        kind = "bot"
    else:
        path = os.path.join(work, f"game{i}.json")
        with open(path, "w") as f:
            json.dump(random_scenario(stage, seed), f)
        args = [cli, "run", path, "--assets", assets]
        kind = "random"
    p = subprocess.run(args, env=env, capture_output=True, text=True)
    err = p.stderr
    result = {"i": i, "kind": kind, "stage": stage, "seed": seed, "status": p.returncode,
              "asan": "ERROR: AddressSanitizer" in err, "ubsan": "runtime error:" in err,
              "leak": "ERROR: LeakSanitizer" in err, "rest": True}
    if kind == "random" and p.returncode == 0:
        last = json.loads(p.stdout.strip().splitlines()[-1])
        result["rest"] = bool(last.get("settled"))
    if p.returncode != 0 or not result["rest"]:
        result["detail"] = (err.strip().splitlines() or [""])[-1][:200]
    return result

start = time.monotonic()
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(play, range(n)))
took = time.monotonic() - start
shutil.rmtree(work, ignore_errors=True)
errors = sum(r["asan"] or r["ubsan"] for r in results)
leaks = sum(r["leak"] for r in results)
failed = [r for r in results if r["status"] != 0 or not r["rest"]]
unrested = sum(not r["rest"] for r in results)
bots = sum(r["kind"] == "bot" for r in results)
print(f"soak: {n} games ({bots} by the bot, {n - bots} random) on {len(stages)} stages, "
      f"{errors} sanitizer errors, {leaks} leaks, {unrested} boards that never came to rest, "
      f"{len(failed)} failed runs, {took:.0f} s with {jobs} at once")
for r in failed[:20]:
    print(f"  game {r['i']} ({r['kind']}, stage {r['stage']}, seed {r['seed']}): exit {r['status']}, "
          f"rest {r['rest']}: {r.get('detail', '')}")
sys.exit(1 if failed else 0)
PY
