#!/usr/bin/env python3
"""Screenshots of a flowchart at both window heights (docs/flowchart_<height>.png), after a
headless play run has read a path through the situation to one of its endings.

    tools/screens/flowchart_screens.py build/launch/pathfork docs [SITUATION]

The path is found in the situation's layout in the game's package (the first ending its
options reach within the situation), so the shot, panned down a little from the top, shows
read pages, unread ones, arrows from the read ones only and a lit star.
"""

import collections
import json
import shutil
import os
import subprocess
import sys
import tempfile


def package_of(pathfork):
    return os.path.join(os.path.dirname(os.path.realpath(pathfork)), "Resources")


def options_to_an_ending(layout):
    """The options ("A" for option 0, "B" for 1) from the opening page to a page that hands
    over to an ending, by the fewest choices; None when no ending can be reached."""
    nodes = layout["nodes"]
    choices = collections.defaultdict(list)
    endings = set()
    for edge in layout["edges"]:
        target = nodes[edge["to"]]
        if edge["option"] < 0 and target["kind"] == "ending":
            endings.add(edge["from"])
        elif edge["option"] >= 0 and target["kind"] == "page":
            choices[edge["from"]].append((edge["option"], target["page"]))
    way = {0: []}
    queue = collections.deque([0])
    while queue:
        page = queue.popleft()
        if page in endings:
            return way[page]
        for option, target in sorted(choices[page]):
            if target not in way:
                way[target] = way[page] + ["AB"[option]]
                queue.append(target)
    return None


def run(pathfork, scene, script, data_dir, height, shots=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script + "\nquit\n")
        script_path = f.name
    args = [pathfork, "--headless", "--scene", scene, "--input", script_path, "--data-dir",
            data_dir, "--height", str(height), "--api-base-url", "none", "--max-time", "120"]
    if shots:
        args += ["--screenshots", shots]
    try:
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(script_path)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pathfork, docs = sys.argv[1], sys.argv[2]
    situation = sys.argv[3] if len(sys.argv) > 3 else "daikanyama"
    with open(os.path.join(package_of(pathfork), "flow_%s.json" % situation)) as f:
        way = options_to_an_ending(json.load(f))
    if way is None:
        sys.exit("no ending is reached within %s" % situation)
    play = "until quiz 10\n" + "".join("option %s\nuntil quiz 10\n" % o for o in way[:-1])
    play += ("option %s\n" % way[-1] if way else "") + "until ending 30\nwait 0.5"
    for height in (568, 480):
        data_dir = tempfile.mkdtemp()
        shots = tempfile.mkdtemp()
        run(pathfork, "play:" + situation, play, data_dir, height)
        # Down the chart a little, towards the ending the path reached.
        run(pathfork, "flowchart:" + situation, "wait 1\n" + "key Down\n" * 6 +
            "wait 0.2\nscreenshot flowchart", data_dir, height, shots)
        target = os.path.join(docs, "flowchart_%d.png" % height)
        shutil.move(os.path.join(shots, "flowchart.png"), target)
        print("wrote %s" % target)


if __name__ == "__main__":
    main()
