#!/usr/bin/env bash
# Kills processes that save with SIGKILL at random moments, N times (default 50): games that
# play and save (a UI script that wins stage 1, one that buys the bundle, one that plays a hole
# game to its result window) and tiddok-cli's save set and save reset. After every kill it
# checks that the settings file is complete and readable, holds the old value or one the
# process writes (every state the file goes through when the same run is left alone, on a
# copy of the folder), and that no temporary file is left
# after the next open. A kill that leaves a temporary file landed inside a write; the report
# counts them. Every tenth round also runs two writers at once and checks that each one's exit
# status tells the truth.
#   scripts/crash_saves.sh [N]        (CLI=path/to/tiddok-cli, SEED=n to repeat a run)
# Uses the Release build (scripts/build.sh release). Exit status 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-50}" <<'PY'
import json, os, random, shutil, signal, subprocess, sys, tempfile, time

n = int(sys.argv[1])
cli = os.environ.get("CLI", "build/release/tiddok-cli")
assets = os.environ.get("ASSETS", os.path.join(os.path.dirname(cli), "assets"))
seed = int(os.environ.get("SEED", str(int(time.time()))))
rng = random.Random(seed)
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
if not os.access(cli, os.X_OK):
    sys.exit(f"crash_saves: no {cli} (build it with scripts/build.sh release)")

data = tempfile.mkdtemp(prefix="tiddok-crash-")
settings = os.path.join(data, "settings.json")
common = ["--data-dir", data, "--assets", assets]
faults = []

def run(args, check=True):
    p = subprocess.run([cli] + args + common, env=env, capture_output=True, text=True)
    if check and p.returncode != 0:
        faults.append(f"{' '.join(args)} exited {p.returncode}: {p.stderr.strip()}")
    return p

def temporaries():
    return [f for f in os.listdir(data) if f.startswith("settings.json.tmp")]

def dump():
    p = run(["save", "dump"], check=False)
    if p.returncode != 0:
        return None
    return dict(line.split("=", 1) for line in p.stdout.splitlines() if "=" in line)

def timed(args):
    start = time.monotonic()
    run(args)
    return time.monotonic() - start

# The games: UI scripts that play and save through the real game (docs/examples).
games = {
    "game": "docs/examples/win_stage1.json",     # a stage won: stars, coins, the next stage
    "purchase": "docs/examples/buy_bundle.json", # the bundle bought and credited
    "hole": "docs/examples/hole_game.json",      # a hole game to its result window
}
for script in games.values():
    if not os.path.exists(script):
        sys.exit(f"crash_saves: no {script}")

def argsFor(kind, value=None):
    if kind in games:
        return ["play", games[kind]]
    if kind == "set":
        return ["save", "set", "game_coin", value]
    return ["save", "reset", "--yes"]

def aloneInCopy(args):
    """The coins that `args` leaves when it runs alone on a copy of the data folder, and the
    moments (seconds from its start) at which it was seen writing (a temporary file there)."""
    scratch = tempfile.mkdtemp(prefix="tiddok-crash-ref-")
    try:
        shutil.copy(settings, os.path.join(scratch, "settings.json"))
        start = time.monotonic()
        p = subprocess.Popen([cli] + args + ["--data-dir", scratch, "--assets", assets], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        writing, copies, seen = [], [], None
        target = os.path.join(scratch, "settings.json")
        while p.poll() is None:
            names = os.listdir(scratch)
            if any(f.startswith("settings.json.tmp") for f in names):
                writing.append(time.monotonic() - start)
            try:
                st = os.stat(target)
                if (st.st_ino, st.st_mtime_ns, st.st_size) != seen:
                    seen = (st.st_ino, st.st_mtime_ns, st.st_size)
                    with open(target, "rb") as f:
                        copies.append(f.read())  # every state the file went through
            except OSError:
                pass
            time.sleep(0.0002)
        if p.returncode != 0:
            faults.append(f"{' '.join(args)} alone exited {p.returncode}: {p.stderr.read().strip()}")
        with open(target, "rb") as f:
            copies.append(f.read())
        coins = set()
        for k, text in enumerate(copies):
            view = os.path.join(scratch, f"view{k}")
            os.mkdir(view)
            with open(os.path.join(view, "settings.json"), "wb") as f:
                f.write(text)
            d = subprocess.run([cli, "save", "dump", "--data-dir", view, "--assets", assets], env=env,
                               capture_output=True, text=True)
            values = dict(line.split("=", 1) for line in d.stdout.splitlines() if "=" in line)
            coins.add(values.get("game_coin", "0"))
        return coins, writing
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

# How long each writer takes when left alone: kills fall anywhere in that span.
run(["save", "reset", "--yes"])
span = {"reset": timed(["save", "reset", "--yes"]), "set": timed(["save", "set", "game_coin", "1"])}
for kind in games:
    span[kind] = timed(argsFor(kind))
    run(["save", "reset", "--yes"])
coin = dump().get("game_coin", "0")
written = 0
kinds = ["game", "purchase", "hole", "set", "reset"]
kills = {k: 0 for k in kinds}
inside = {k: 0 for k in kinds}
torn = lost = pairs = pair_faults = 0
most_tmp = 0

for i in range(1, n + 1):
    kind = rng.choices(kinds, [2, 2, 1, 4, 1])[0]
    if kind == "set":
        new = {str(rng.randrange(1, 10**6))}
        args = argsFor(kind, next(iter(new)))
    elif kind == "reset":
        new = {"0"}
        args = argsFor(kind)
    writing = []
    if kind in games:
        # The scripts play from a first visit (the bundle offer, the tutorial): a fresh player.
        run(["save", "reset", "--yes"])
        coin = dump().get("game_coin", "0")
        args = argsFor(kind)
        # What the game writes: every value the same run stored when left alone.
        new, writing = aloneInCopy(args)
    # Half the game kills aim at a moment the same run was seen writing (its saves take a few
    # milliseconds of a run of a few hundred); the rest fall anywhere in the run.
    if writing and rng.random() < 0.5:
        at = max(0.0, rng.choice(writing) + rng.uniform(-0.003, 0.003))
    else:
        at = rng.uniform(0, span[kind])
    p = subprocess.Popen([cli] + args + common, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(at)
    p.send_signal(signal.SIGKILL)
    p.wait()
    kills[kind] += 1
    if temporaries():
        inside[kind] += 1  # a temporary file of its own was there: killed inside a write
    most_tmp = max(most_tmp, len(temporaries()))
    try:
        with open(settings, encoding="utf-8") as f:
            stored = json.load(f)
        if not isinstance(stored, dict) or not all(isinstance(v, str) for v in stored.values()):
            raise ValueError("not an object of texts")
    except (OSError, ValueError) as e:
        torn += 1
        faults.append(f"round {i} ({kind}): settings file torn: {e}")
        shutil.copy(settings, settings + f".torn-{i}") if os.path.exists(settings) else None
        run(["save", "reset", "--yes"])
        continue
    values = dump()
    if values is None:
        torn += 1
        faults.append(f"round {i} ({kind}): save dump cannot read the file")
        continue
    got = values.get("game_coin", "0")
    if got != coin and got not in new:
        lost += 1
        faults.append(f"round {i} ({kind}): game_coin is {got}, neither the old {coin} nor one written ({sorted(new)})")
    written += got != coin
    coin = got
    if temporaries():
        faults.append(f"round {i}: temporary files left after the next open: {temporaries()}")
    for f in os.listdir(data):  # the backups that save reset keeps are deliberate
        if ".bak" in f or ".damaged" in f:
            os.remove(os.path.join(data, f))

    if i % 10 == 0:
        # Two writers at once: both must exit 0 with their value stored.
        pairs += 1
        a = subprocess.Popen([cli, "save", "set", "--force", "pair_a", str(i)] + common, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        b = subprocess.Popen([cli, "save", "set", "--force", "pair_b", str(i)] + common, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ra, rb = a.wait(), b.wait()
        values = dump() or {}
        if ra != 0 or rb != 0 or values.get("pair_a") != str(i) or values.get("pair_b") != str(i):
            pair_faults += 1
            faults.append(f"round {i}: two writers exited {ra} and {rb}, stored {values.get('pair_a')} and {values.get('pair_b')}")

total = sum(kills.values())
names = {"game": "stage won", "purchase": "purchase", "hole": "hole game", "set": "save set", "reset": "save reset"}
print(f"crash_saves: {total} kills (" + ", ".join(f"{names[k]} {kills[k]}" for k in kinds) + "), "
      f"{sum(inside.values())} inside a write (" + ", ".join(f"{names[k]} {inside[k]}" for k in kinds) + "), "
      f"{torn} torn or unreadable files, {lost} lost values ({written} new values written before the kill), "
      f"{pairs} two-writer runs with "
      f"{pair_faults} untruthful exit statuses, at most {most_tmp} temporary file(s) at once, seed {seed}")
for f in faults[:20]:
    print("  " + f)
shutil.rmtree(data, ignore_errors=True)
sys.exit(1 if faults else 0)
PY
