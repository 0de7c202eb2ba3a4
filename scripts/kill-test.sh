#!/usr/bin/env bash
# The kill test: plays the real game's autoplay N times (default 20) against one save folder,
# kills each run with SIGKILL at a random moment, and after each kill checks the store file:
# PRAGMA integrity_check says ok, every write the game had acknowledged is there (its journal,
# TS_STORE_JOURNAL, lists each write before and after its commit), and the money never went
# backwards. Prints one summary line; exits 1 on any lost write, damaged file or money going
# backwards.
#   scripts/kill-test.sh [rounds] [path to timberstrike]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-20}"
game="${2:-$root/build/src/timberstrike}"
[ -x "$game" ] || { echo "kill-test: no game at $game (build it first)"; exit 1; }
command -v python3 >/dev/null || { echo "kill-test: needs python3"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
save="$work/save"
mkdir -p "$save"

python3 - "$rounds" "$game" "$save" "$work" <<'PY'
import os, random, signal, sqlite3, subprocess, sys, time

rounds, game, save, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
store = os.path.join(save, "settings.sqlite3")
rng = random.Random(int.from_bytes(os.urandom(8), "little"))
killed = lost = damaged = backwards = writes = 0
last_money = None
problems = []
# How long a run takes here (a sanitizer build is many times slower): a run that ends before its
# kill narrows the window to 90% of its length.
span = 2.0

def stored(db):
    # A game killed while it made a new file leaves it without the table: nothing stored yet.
    if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'settings'").fetchall():
        return {}
    rows = db.execute("SELECT key, kind, value FROM settings").fetchall()
    out = {}
    for key, kind, value in rows:
        if kind == "int":
            out[key] = str(value)
        elif kind == "float":
            out[key] = "%.9g" % value
        else:
            out[key] = value if isinstance(value, str) else str(value)
    return out

for r in range(rounds):
    journal = os.path.join(work, "journal-%d" % r)
    env = dict(os.environ, TS_STORE_JOURNAL=journal, SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([game, "--headless", "--autoplay", "--seed", str(rng.randrange(1 << 32)),
                             "--data-dir", save], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=env)
    # A whole run takes a fraction of a second: kill anywhere in it, start-up included.
    started = time.monotonic()
    deadline = started + rng.uniform(0.0, span)
    while proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
        killed += 1
    else:
        span = min(span, 0.9 * (time.monotonic() - started))
    proc.wait()

    # What the game acknowledged, and what it had begun to write after the last acknowledgement.
    acked, pending = {}, {}
    money_seen = []
    if os.path.exists(journal):
        with open(journal, "rb") as f:
            for raw in f.read().split(b"\n"):
                parts = raw.split(b"\t")
                if len(parts) != 3:
                    continue  # the line the kill cut short
                key = bytes.fromhex(parts[1].decode()).decode("utf-8", "replace")
                value = bytes.fromhex(parts[2].decode()).decode("utf-8", "replace")
                if parts[0] == b"W":
                    pending[key] = value
                else:
                    acked[key] = value
                    pending.pop(key, None)
                    writes += 1
                    if key == "BTC_Money":
                        money_seen.append(int(value))
    if not os.path.exists(store):
        if acked:
            lost += len(acked)
            problems.append("round %d: the store file is gone" % r)
        continue
    try:
        db = sqlite3.connect("file:%s?mode=ro" % store, uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = stored(db)
        db.close()
    except sqlite3.Error as e:
        verdict, values = "cannot read the file: " + str(e), {}
    if verdict != "ok":
        damaged += 1
        problems.append("round %d: integrity_check: %s" % (r, verdict))
        continue
    for key, value in acked.items():
        have = values.get(key)
        if have != value and have != pending.get(key):
            lost += 1
            problems.append("round %d: %s is %r, acknowledged %r" % (r, key, have, value))
    money = int(values.get("BTC_Money", "0"))
    seq = ([last_money] if last_money is not None else []) + money_seen + [money]
    if any(b < a for a, b in zip(seq, seq[1:])):
        backwards += 1
        problems.append("round %d: money went backwards: %s" % (r, seq[-5:]))
    last_money = money

for p in problems[:20]:
    print("kill-test: " + p)
print("kill-test: rounds=%d killed=%d acknowledged_writes=%d lost=%d damaged=%d "
      "money_backwards=%d final_money=%d" % (rounds, killed, writes, lost, damaged, backwards,
                                            last_money or 0))
sys.exit(1 if lost or damaged or backwards else 0)
PY
