#!/usr/bin/env bash
# Purchases that overlap and two games on one data folder, N runs of each (default 50):
#  1. a UI script on the title menu presses the bundle's buy button 1 to 4 times before any
#     result, then the payment service answers each request in order, paid or not at random,
#     through the result entry; every paid request must be credited once (30,000 coins and 2
#     of each tool), none that was not, and nothing may be left pending;
#  2. the desktop game (`tiddok`, on an Xvfb of its own when there is no display) and a game that
#     buys the bundle (`tiddok-cli play` on the data folder) on one folder at once: whichever
#     comes second must say the folder is in use and exit non-zero, the other must exit 0, and
#     the folder must hold the bundle exactly when the buyer ran.
#   scripts/purchase_figures.sh [N]      (CLI=path/to/tiddok-cli, GAME=path/to/tiddok, SEED=n)
# Uses the Release build (scripts/build.sh release). Exit status 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-50}" <<'PY'
import json, os, random, shutil, subprocess, sys, tempfile, time

n = int(sys.argv[1])
cli = os.environ.get("CLI", "build/release/tiddok-cli")
assets = os.environ.get("ASSETS", os.path.join(os.path.dirname(cli), "assets"))
seed = int(os.environ.get("SEED", str(int(time.time()))))
rng = random.Random(seed)
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
if not os.access(cli, os.X_OK):
    sys.exit(f"purchase_figures: no {cli} (build it with scripts/build.sh release)")
work = tempfile.mkdtemp(prefix="tiddok-purchases-")
faults = []
BUNDLE = 30000

def script(presses, answers, player=True):
    actions = [{"until": {"window": "StartQuickGift"}, "max_seconds": 10}, {"seconds": 1}]
    actions += [{"tap": {"window": "StartQuickGift", "widget": "btn_buy_0"}} for _ in range(presses)]
    actions += [{"pay": r} for r in answers]
    actions += [{"seconds": 1}, {"dump": "end"}]
    doc = {"seed": 3, "actions": actions}
    if player:
        doc["player"] = {"coins": 100, "tools": [0, 0, 0, 0, 0, 0]}
    path = os.path.join(work, f"script-{presses}-{len(answers)}-{rng.randrange(10**9)}.json")
    with open(path, "w") as f:
        json.dump(doc, f)
    return path

def dumped(out):
    for line in out.splitlines():
        if line.startswith("{"):
            d = json.loads(line)
            if d.get("label") == "end":
                return d
    return None

# 1. Overlapping purchases.
requests = paid = credited_ok = 0
for i in range(1, n + 1):
    presses = rng.randint(1, 4)
    answers = [rng.choice([1, 1, 0]) for _ in range(presses)]
    p = subprocess.run([cli, "play", script(presses, answers), "--assets", assets], env=env,
                       capture_output=True, text=True)
    d = dumped(p.stdout)
    requests += presses
    paid += answers.count(1)
    want = 100 + BUNDLE * answers.count(1)
    if p.returncode != 0 or d is None:
        faults.append(f"overlap {i}: play exited {p.returncode}: {p.stderr.strip()[:200]}")
        continue
    tools = [answers.count(1) * 2] * 6
    if d.get("coins") != want or d.get("tools") != tools or d["pending_purchase"]["kind"] != 0:
        faults.append(f"overlap {i}: {presses} requests answered {answers}: coins {d.get('coins')} (want {want}), "
                      f"tools {d.get('tools')}, pending {d.get('pending_purchase')}")
    else:
        credited_ok += 1

# 2. Two games at once on one data folder: the desktop game plays 1.5 s of real time (it loads
# the player at its start and writes all of it at its quit) while the buyer starts at a random
# moment around it.
game = os.environ.get("GAME", os.path.join(os.path.dirname(cli), "tiddok"))
xvfb = None
if not os.environ.get("DISPLAY"):
    num = 90 + rng.randrange(100)
    xvfb = subprocess.Popen(["Xvfb", f":{num}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env["DISPLAY"] = f":{num}"
    time.sleep(1)
buyer = script(1, [1], player=False)
both = one_refused = truthful = 0
for i in range(1, n + 1):
    data = os.path.join(work, f"data-{i}")
    common = ["--data-dir", data, "--assets", assets]
    subprocess.run([cli, "save", "set", "game_coin", "100"] + common, env=env, check=True, capture_output=True)
    desk = subprocess.Popen([game, "--mute", "--frames", "90"] + common, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    lock = os.path.join(data, "game.lock")
    for _ in range(100):  # the game has claimed the folder (or never will)
        if os.path.exists(lock) and "process" in open(lock).read():
            break
        time.sleep(0.05)
    time.sleep(rng.uniform(0, 2.0))
    bought = subprocess.run([cli, "play", buyer] + common, env=env, capture_output=True, text=True)
    out, err = desk.communicate()
    results = {"tiddok": (desk.returncode, err), "play": (bought.returncode, bought.stderr)}
    refused = [k for k, (rc, e) in results.items() if rc != 0 and "is in use by" in e]
    other = [k for k, (rc, e) in results.items() if rc != 0 and "is in use by" not in e]
    if other:
        faults.append(f"games {i}: {other} failed: {[results[k][1].strip()[-300:] for k in other]}")
        continue
    if len(refused) == 2:
        faults.append(f"games {i}: both games refused the folder")
        continue
    both += not refused
    one_refused += len(refused) == 1
    p = subprocess.run([cli, "save", "dump"] + common, env=env, capture_output=True, text=True)
    coins = dict(l.split("=", 1) for l in p.stdout.splitlines() if "=" in l).get("game_coin")
    want = "100" if "play" in refused else str(100 + BUNDLE)
    if coins != want:
        faults.append(f"games {i}: refused {refused}: game_coin {coins}, want {want}")
    else:
        truthful += 1

if xvfb:
    xvfb.terminate()
    xvfb.wait()
print(f"purchase_figures: {n} runs of overlapping purchases, {requests} requests ({paid} paid): "
      f"{credited_ok} runs credited exactly what was paid; {n} runs of two games on one folder: "
      f"{one_refused} overlapped (the second said the folder is in use), {both} ran one after the other, "
      f"{truthful} kept exactly the buyer's purchase; seed {seed}")
for f in faults[:20]:
    print("  " + f)
shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if faults else 0)
PY
