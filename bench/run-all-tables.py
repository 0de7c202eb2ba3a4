#!/usr/bin/env python3
"""The tables of bench/run-all.sh: min / median / max of every figure over the rounds, one row per
bench, size and screen, each figure as min/median/max (figures that are -1 in every round, none
counted, are left out).

    bench/run-all-tables.py OUT RUNS     (reads OUT/run1.txt ... OUT/runRUNS.txt)
"""
import re
import statistics
import sys

SKIP = ("size", "screen", "driver", "renderer", "late_stages", "turns")


def number(x):
    return f"{x:.2f}".rstrip("0").rstrip(".") if abs(x) < 1000 else f"{x:.0f}"


def main():
    out, runs = sys.argv[1], int(sys.argv[2])
    rows, order, notes = {}, [], set()
    for i in range(1, runs + 1):
        for line in open(f"{out}/run{i}.txt"):
            line = line.rstrip("\n")
            if "bare side:" in line or "failed" in line or line.startswith("run-all:"):
                notes.add(line.strip())
                continue
            m = re.match(r"^(\w+): (.*)$", line)
            if not m:
                continue
            kind = m.group(1)
            words = dict(w.split("=", 1) for w in m.group(2).split() if "=" in w)
            key = (kind, words.get("size", ""), words.get("screen", ""))
            if "renderer" in words:
                notes.add(f"{kind} {key[1]}: renderer {words['renderer']}")
            if key not in rows:
                rows[key] = {}
                order.append(key)
            for name, value in words.items():
                if name in SKIP:
                    continue
                try:
                    rows[key].setdefault(name, []).append(float(value))
                except ValueError:
                    pass
    for n in sorted(notes):
        print(n)
    print(f"min/median/max over {runs} rounds")
    width = max((len(" ".join(x for x in k if x)) for k in order), default=10)
    for k in order:
        cells = [
            f"{name}={number(min(v))}/{number(statistics.median(v))}/{number(max(v))}"
            for name, v in rows[k].items()
            if any(x != -1 for x in v)
        ]
        print(f"{' '.join(x for x in k if x):<{width}}  " + " ".join(cells))


main()
