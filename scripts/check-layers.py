#!/usr/bin/env python3
"""Checks every #include under src/, tests/ and examples/ against the layer table of ARCHITECTURE.md.

The table between the markers "<!-- layers:begin -->" and "<!-- layers:end -->" has one row per
folder: the folders (or single headers) its files may include, and what its tests may include on
top. A folder is the first level under src/ ("shell"), or the second under src/platform/ and
src/engine/ ("platform/sdl", "engine/ui"); files directly in src/platform/ are "platform", those
directly in src/engine/ "engine", src/main.cpp is "main", every file of examples/ is "examples". In
a row, "engine" names the whole engine, its subsystem folders included. A test folder tests/X may
include what X may, the extras of its row, its own folder and tests/support.

Prints each wrong-way include as "file:line: folder -> folder" and exits 1 if there is one.
Plain Python, no packages:  scripts/check-layers.py [repo root]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|(.*)\|\s*$")
NAME = re.compile(r"`([^`]+)`")


def read_table(root):
    path = os.path.join(root, "ARCHITECTURE.md")
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as e:
        sys.exit(f"check-layers: cannot read ARCHITECTURE.md: {e}")
    m = re.search(r"<!-- layers:begin -->(.*?)<!-- layers:end -->", text, re.S)
    if not m:
        sys.exit("check-layers: ARCHITECTURE.md has no layer table between the markers")
    table = {}
    for line in m.group(1).splitlines():
        r = ROW.match(line.strip())
        if r:
            table[r.group(1)] = (set(NAME.findall(r.group(2))), set(NAME.findall(r.group(3))))
    if not table:
        sys.exit("check-layers: the layer table has no rows")
    return table


def src_folder(rel):
    """The layer folder of a path relative to src/, or None."""
    parts = rel.split("/")
    if len(parts) == 1:
        return "main"
    if parts[0] in ("platform", "engine"):
        return parts[0] if len(parts) == 2 else parts[0] + "/" + parts[1]
    return parts[0]


def target_of(root, including_dir, inc):
    """(folder, header path) an include names, or None when it is a file beside the includer."""
    if os.path.isfile(os.path.join(root, "src", inc)):
        return src_folder(inc), inc
    if os.path.isfile(os.path.join(root, "tests", inc)):
        return ("tests/" + src_folder(inc) if "/" in inc else "tests"), "tests/" + inc
    if os.path.isfile(os.path.join(including_dir, inc)):
        return None
    return "?", inc


def allowed(table, folder, target, header):
    row = table.get(folder)
    if row is None:
        return False
    names = row[0]
    # "engine" names the whole engine, its subsystem folders included.
    whole_engine = "engine" in names and target.startswith("engine/")
    return target in names or header in names or whole_engine


def check(root):
    table = read_table(root)
    problems = []
    for top in ("src", "tests", "examples"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if top == "src":
                    folder, test_of = src_folder(rel[len("src/"):]), None
                elif top == "examples":
                    folder, test_of = "examples", None
                else:
                    sub = rel[len("tests/"):]
                    test_of = src_folder(sub) if "/" in sub else "main"
                    folder = "tests/" + os.path.dirname(sub) if "/" in sub else "tests"
                if (test_of or folder) not in table:
                    problems.append(f"{rel}:1: {test_of or folder} is not in the layer table")
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        t = target_of(root, dirpath, m.group(1))
                        if t is None:
                            continue
                        target, header = t
                        if target == "?":
                            problems.append(f"{rel}:{lineno}: cannot find \"{m.group(1)}\"")
                            continue
                        if test_of is None:
                            ok = target == folder or allowed(table, folder, target, header)
                        else:
                            ok = (target == test_of or allowed(table, test_of, target, header)
                                  or target in table[test_of][1] or header in table[test_of][1]
                                  or target == folder or target.startswith("tests/support"))
                        if not ok:
                            problems.append(f"{rel}:{lineno}: {folder} -> {target}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} wrong-way include(s)")
        return 1
    print("check-layers: every include follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
