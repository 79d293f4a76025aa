#!/usr/bin/env python3
"""From the title to an ending with the keyboard and self-voicing alone: V turns the voice on,
Return starts, Space leaves the prologue, and on every page 1 or 2 takes the option that leads
on along a way to an ending (found in the package's flowchart layouts). Every page must have
been said (its text, then "1：" and "2：" with the left and the right option) before its key,
and the ending must be reached and said.

Usage: voice_to_an_ending.py PATHFORK"""

import collections
import glob
import json
import os
import subprocess
import sys
import tempfile


def layouts(package):
    charts = {}
    for name in glob.glob(os.path.join(package, "flow_*.json")):
        with open(name, encoding="utf-8") as f:
            chart = json.load(f)
        charts[chart["situation"]] = chart
    return charts


def way_to_an_ending(charts):
    """[(situation, page, option)] from the first page to one that hands over to an ending;
    a way out leads to the other situation's opening."""
    start = ("start", 0)
    came_from = {start: None}
    queue = collections.deque([start])
    while queue:
        situation, page = queue.popleft()
        chart = charts[situation]
        for edge in chart["edges"]:
            if edge["from"] != page:
                continue
            target = chart["nodes"][edge["to"]]
            if edge["option"] < 0:
                if target["kind"] != "ending":
                    continue
                way, at = [], (situation, page)
                while came_from[at]:
                    at, option = came_from[at]
                    way.append(at + (option,))
                return list(reversed(way)), (situation, page)
            if target["kind"] == "page":
                step = (situation, target["page"])
            elif target["kind"] == "exit":
                step = (target["situation"], 0)
            else:
                continue
            if step not in came_from:
                came_from[step] = ((situation, page), edge["option"])
                queue.append(step)
    sys.exit("voice_to_an_ending: no way to an ending in the layouts")


def main():
    pathfork = sys.argv[1]
    package = os.path.join(os.path.dirname(os.path.realpath(pathfork)), "Resources")
    way, last = way_to_an_ending(layouts(package))
    # Option A is the right-hand button, key 2; B the left one, key 1.
    script = ["wait 1", "key V", "key Return", "until scene 5", "wait 4", "key Space"]
    for _, _, option in way:
        script += ["until quiz 15", "key %d" % (2 if option == 0 else 1)]
    script += ["until ending 60", "until scene 30", "wait 3", "quit"]

    with tempfile.TemporaryDirectory() as work:
        script_path = os.path.join(work, "keys.txt")
        trace_path = os.path.join(work, "trace.jsonl")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        run = subprocess.run(
            [pathfork, "--headless", "--scene", "title", "--input", script_path, "--trace",
             trace_path, "--data-dir", os.path.join(work, "data"), "--api-base-url", "none"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit("voice_to_an_ending: the run failed:\n" + run.stderr)
        with open(trace_path, encoding="utf-8") as f:
            events = [json.loads(line) for line in f if line.strip()]

    problems = []
    pages = [e for e in events if e["ev"] == "quiz"]
    walked = [(e["situation"], 0 if e["page"] == 99 else e["page"]) for e in pages]
    expected = [(s, p) for s, p, _ in way] + [last]
    if walked != expected:
        problems.append("pages %s, expected %s" % (walked, expected))
    for i, event in enumerate(events):
        if event["ev"] != "quiz" or event["status"] != 0:
            continue
        said = [e["text"] for e in events[i + 1:] if e["ev"] == "speech" and "text" in e][:3]
        right, left = event["options"]
        if said != [event["text"], "1：" + left, "2：" + right]:
            problems.append("%s %d was said as %s" % (event["situation"], event["page"], said))
    endings = [i for i, e in enumerate(events) if e["ev"] == "ending"]
    if not endings:
        problems.append("no ending reached")
    elif not any(e["ev"] == "speech" and "text" in e for e in events[endings[0]:]):
        problems.append("nothing was said after the ending began")
    for problem in problems:
        print("voice_to_an_ending:", problem)
    if problems:
        return 1
    print("voice_to_an_ending: %d pages by keys and voice to ending %d" %
          (len(walked), events[endings[0]]["ending"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
