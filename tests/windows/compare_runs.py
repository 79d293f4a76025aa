#!/usr/bin/env python3
"""Compares a headless run of the Windows build with one of the Linux build: the traces event
for event (line endings and the game-over message, which is picked at random, aside) and the
screenshots pixel for pixel.

    compare_runs.py LINUX_DIR WINDOWS_DIR SHOT...

Each folder holds trace.jsonl and the named screenshots (NAME.png). Exit 1 on any difference.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atlas"))
import png_io  # noqa: E402

RANDOM_LABELS = {"result_message"}


def events(folder):
    with open(os.path.join(folder, "trace.jsonl"), "rb") as trace:
        lines = trace.read().decode("utf-8").replace("\r\n", "\n").splitlines()
    out = []
    for line in lines:
        event = json.loads(line)
        if event.get("ev") == "label" and event.get("name") in RANDOM_LABELS:
            event.pop("text", None)
        out.append(event)
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    linux, windows, shots = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems = []
    a, b = events(linux), events(windows)
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            problems.append(f"event {i + 1} differs:\n  linux:   {json.dumps(x, ensure_ascii=False)}\n"
                            f"  windows: {json.dumps(y, ensure_ascii=False)}")
            break
    if len(a) != len(b):
        problems.append(f"linux has {len(a)} events, windows {len(b)}")
    for name in shots:
        p = png_io.read_rgba(os.path.join(linux, name + ".png"))
        q = png_io.read_rgba(os.path.join(windows, name + ".png"))
        if (p.width, p.height) != (q.width, q.height):
            problems.append(f"{name}: {p.width}x{p.height} on linux, {q.width}x{q.height} on windows")
        elif p.pixels != q.pixels:
            differing = sum(1 for i in range(0, len(p.pixels), 4) if p.pixels[i:i + 4] != q.pixels[i:i + 4])
            problems.append(f"{name}: {differing} of {p.width * p.height} pixels differ")
    if problems:
        print("compare_runs: " + "\ncompare_runs: ".join(problems), file=sys.stderr)
        sys.exit(1)
    print(f"compare_runs: {len(a)} events and {len(shots)} screenshots the same")


if __name__ == "__main__":
    main()
