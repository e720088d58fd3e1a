#!/usr/bin/env bash
# Kills the game and tiddok-cli with SIGKILL at random moments while they save, N times
# (default 50), and checks after every kill that the settings file is complete and readable,
# holds the old or the new value, and that no temporary files pile up. Every tenth round
# also runs two writers at once and checks that each one's exit status tells the truth.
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

# How long each writer takes when left alone: kills fall anywhere in that span.
run(["save", "reset", "--yes"])
span = {"reset": timed(["save", "reset", "--yes"]), "set": timed(["save", "set", "game_coin", "1"])}
run(["save", "set", "has_first_saved", "false"])
span["game"] = timed(["boot", "--seconds", "3", "--seed", "0"])
coin = "1"
written = 0
kills = {"game": 0, "set": 0, "reset": 0}
torn = lost = pairs = pair_faults = 0
most_tmp = 0

for i in range(1, n + 1):
    kind = rng.choices(["game", "set", "reset"], [4, 5, 1])[0]
    new = coin
    if kind == "game":
        # A game whose first save is still to come: it queues the whole save and writes it
        # over the loading scene's frames.
        run(["save", "set", "has_first_saved", "false"])
        args = ["boot", "--seconds", "3", "--seed", str(i)]
    elif kind == "set":
        new = str(rng.randrange(1, 10**6))
        args = ["save", "set", "game_coin", new]
    else:
        new = "0"
        args = ["save", "reset", "--yes"]
    p = subprocess.Popen([cli] + args + common, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0, span[kind]))
    p.send_signal(signal.SIGKILL)
    p.wait()
    kills[kind] += 1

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
    if got not in (coin, new):
        lost += 1
        faults.append(f"round {i} ({kind}): game_coin is {got}, neither the old {coin} nor the new {new}")
    written += got == new and new != coin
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
print(f"crash_saves: {total} kills (game {kills['game']}, save set {kills['set']}, save reset {kills['reset']}), "
      f"{torn} torn or unreadable files, {lost} lost values ({written} new values written before the kill), "
      f"{pairs} two-writer runs with "
      f"{pair_faults} untruthful exit statuses, at most {most_tmp} temporary file(s) at once, seed {seed}")
for f in faults[:20]:
    print("  " + f)
shutil.rmtree(data, ignore_errors=True)
sys.exit(1 if faults else 0)
PY
