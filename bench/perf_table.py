#!/usr/bin/env python3
"""Runs every performance benchmark (bench/perf_*.py) against one build and prints one
Markdown table: each figure, its goal, and whether it is met. This is the table in the
README's performance section.

    bench/perf_table.py [--pathfork build/launch/pathfork] [--only start,idle] [--markdown]

Each benchmark can also be run alone (`bench/perf_start.py --help`)."""

import argparse
import glob
import json
import os
import platform
import subprocess
import sys

sys.dont_write_bytecode = True

from perf_common import default_pathfork

HERE = os.path.dirname(os.path.abspath(__file__))
NOT_BENCHMARKS = {"perf_common.py", "perf_table.py"}


def benchmarks(only):
    found = sorted(os.path.basename(p) for p in glob.glob(os.path.join(HERE, "perf_*.py")))
    names = [name for name in found if name not in NOT_BENCHMARKS]
    if only:
        wanted = {"perf_%s.py" % word.strip() for word in only.split(",")}
        names = [name for name in names if name in wanted]
    return names


def machine():
    model = platform.processor() or "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as info:
            kib = int(info.readline().split()[1])
            memory = ", %.0f GiB" % (kib / 1024 / 1024)
    except (OSError, ValueError, IndexError):
        pass
    return "%s, %d cores%s, %s %s" % (model, os.cpu_count() or 0, memory, platform.system(),
                                       platform.release())


def run(name, pathfork):
    command = [sys.executable, os.path.join(HERE, name), "--pathfork", pathfork]
    print("perf_table: %s" % name, file=sys.stderr, flush=True)
    result = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    rows = []
    for line in result.stdout.splitlines():
        try:
            rows.append(json.loads(line))
        except ValueError:
            continue
    if result.returncode != 0:
        rows.append({"figure": name, "value": "failed", "unit": "", "goal": "",
                     "met": False, "note": "exit status %d" % result.returncode})
    return rows


def number(value):
    if isinstance(value, float):
        return "%.3g" % value if abs(value) < 1000 else "%.0f" % value
    return str(value)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--only", help="comma-separated benchmark names: start,idle,...")
    args = parser.parse_args()

    rows = []
    for name in benchmarks(args.only):
        rows.extend(run(name, os.path.abspath(args.pathfork)))

    print("Measured on: %s; window figures under Xvfb, a display without GPU drawing, where "
          "the game draws with SDL's software renderer." % machine())
    print()
    print("| figure | measured | goal | met | note |")
    print("|---|---|---|---|---|")
    for row in rows:
        measured = ("%s %s" % (number(row.get("value")), row.get("unit", ""))).strip()
        print("| %s | %s | %s | %s | %s |" % (row.get("figure", "?"), measured,
                                               row.get("goal", ""),
                                               "yes" if row.get("met") else "**no**",
                                               row.get("note", "")))
    return 0 if rows and all(row.get("met") for row in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
