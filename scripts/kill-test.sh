#!/usr/bin/env bash
# The kill test: plays the real game's autoplay N times (default 20) against one save folder,
# kills each run with SIGKILL at a random moment, and after each kill checks the store file:
# PRAGMA integrity_check says ok, every write the game had acknowledged is there (its journal,
# TS_STORE_JOURNAL, lists each write before and after its commit), and nothing that only grows
# went backwards: the money, the statistics ("Stats_" counts), the leaderboards (no place of
# "Board_Runs" or "Board_Daily" worse than before, none gone) and the achievements (an earned
# "Ach_" day stays). Prints one summary line; exits 1 on any lost write, damaged file or value
# going backwards, or when the runs stored no statistics at all.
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
# The last stored value of each key that only grows.
last_grown = {}
problems = []
# How long a run takes here (a sanitizer build is many times slower): a run that ends before its
# kill narrows the window to 90% of its length.
span = 2.0

def grows(key):
    return key == "BTC_Money" or key.startswith(("Stats_", "Board_", "Ach_"))

def board_scores(text):
    scores = []
    for line in text.split("\n"):
        if line:
            try:
                scores.append(int(line.split(" ")[0]))
            except ValueError:
                return None
    return scores

def went_back(key, old, new):
    """Whether `new` is worse than `old` for a key that only grows."""
    if old is None:
        return False
    if new is None:
        return True
    if key.startswith("Board_"):
        a, b = board_scores(old), board_scores(new)
        return a is None or b is None or len(b) < len(a) or any(y < x for x, y in zip(a, b))
    if key.startswith("Ach_"):
        return new != old
    return int(new) < int(old)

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
    grown_seen = []  # (key, value) of each acknowledged write of a key that only grows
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
                    if grows(key):
                        grown_seen.append((key, value))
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
    # Each key that only grows, from the last round's file through this round's writes to the
    # file now.
    now = {k: v for k, v in values.items() if grows(k)}
    for key in set(now) | set(last_grown) | {k for k, _ in grown_seen}:
        seq = [last_grown.get(key)] + [v for k, v in grown_seen if k == key] + [now.get(key)]
        if last_grown.get(key) is None:
            seq = seq[1:]
        if any(went_back(key, a, b) for a, b in zip(seq, seq[1:])):
            backwards += 1
            problems.append("round %d: %s went backwards: %s" % (r, key, seq[-4:]))
    last_grown = now
    last_money = money

for p in problems[:20]:
    print("kill-test: " + p)
runs = int(last_grown.get("Stats_RunsPlayed", "0"))
board = board_scores(last_grown.get("Board_Runs", "")) or []
if runs == 0:
    problems.append("no run stored its statistics")
    for p in problems[-1:]:
        print("kill-test: " + p)
print("kill-test: rounds=%d killed=%d acknowledged_writes=%d lost=%d damaged=%d "
      "backwards=%d final_money=%d runs_played=%d board_places=%d achievements=%d"
      % (rounds, killed, writes, lost, damaged, backwards, last_money or 0, runs, len(board),
         sum(1 for k in last_grown if k.startswith("Ach_"))))
sys.exit(1 if lost or damaged or backwards or runs == 0 else 0)
PY
