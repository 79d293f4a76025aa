#!/usr/bin/env python3
"""Starts the headless game against every kind of bad answer of bench/bad_api_server.py and
checks that it exits 0 within its time, that no sanitizer or crash report appears, that it
reaches the title, and that the promotions are as they were: off, no update alert. Whether the
promotions are on is seen the way a player sees it, with the phone's host: the title's wall
and platform buttons are tapped, and only shown buttons reach the host.

    bench/bad_api_trials.py [--pathfork build/launch/pathfork] [--kind NAME]... [--limit 30]

The `good-` kinds must change the promotions; if they do not, the check sees nothing and the
run fails. Exits 1 on any failed kind."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The sibling modules are imported from the source tree, which keeps no compiled copies.
sys.dont_write_bytecode = True

from bad_api_server import BadApiServer
from play_loop import default_pathfork, read_trace

# Tap the title's wall and platform buttons (where they are with the phone's host).
SCRIPT = """until scene 10
wait 1
tap 85 209
wait 0.5
tap 235 209
wait 0.5
quit
"""
PROMOTION_CALLS = {"showGameFeat", "showPlatform", "showVersionUpAlert"}
CRASH_WORDS = ("AddressSanitizer", "LeakSanitizer", "runtime error:", "Segmentation fault",
               "terminate called")


def run_kind(args, server, kind, work):
    folder = os.path.join(work, kind.name)
    os.makedirs(folder)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as out:
        out.write(SCRIPT)
    trace = os.path.join(folder, "trace.jsonl")
    command = [args.pathfork, "--headless", "--host", "phone", "--input", script, "--trace",
               trace, "--data-dir", os.path.join(folder, "data"), "--api-base-url",
               server.base_url(kind.name)]
    started = time.monotonic()
    with open(os.path.join(folder, "stderr.txt"), "wb") as stderr:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=stderr)
        try:
            status = game.wait(timeout=args.limit)
        except subprocess.TimeoutExpired:
            game.kill()
            status = "killed after %d s" % args.limit
            game.wait()
    wall = time.monotonic() - started
    events = read_trace(trace)
    with open(os.path.join(folder, "stderr.txt"), errors="replace") as stderr:
        errors = stderr.read()

    answers = [e for e in events if e.get("ev") == "http" and "ok" in e]
    answer = ("ok %s, status %s" % (answers[0]["ok"], answers[0]["status"]) if answers
              else "no answer traced")
    calls = sorted({e["method"] for e in events
                    if e.get("ev") == "host" and e.get("method") in PROMOTION_CALLS})
    titled = any(e.get("ev") == "scene" and e.get("name") == "TitleScene" for e in events)
    crashes = [word for word in CRASH_WORDS if word in errors]
    reason = [line.split("failed: ", 1)[1] for line in errors.splitlines()
              if line.startswith("W/http:") and "failed: " in line]

    problems = []
    if status != 0:
        problems.append("exit %s" % status)
    if crashes:
        problems.append("crash report (%s)" % ", ".join(crashes))
    if not titled:
        problems.append("the title never showed")
    if kind.changes and not calls:
        problems.append("a proper answer changed nothing: the check is blind")
    if not kind.changes and calls:
        problems.append("promotions changed: %s" % ", ".join(calls))
    outcome = {
        "kind": kind.name,
        "wall": wall,
        "answer": answer,
        "why": reason[0][:70] if reason else "",
        "promotions": ", ".join(calls) if calls else "unchanged",
        "problems": problems,
    }
    if not problems and not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--kind", action="append", help="only these kinds (repeatable)")
    parser.add_argument("--limit", type=float, default=30.0,
                        help="wall seconds a run may take (the game's own HTTP time-out is 10)")
    parser.add_argument("--keep", help="keep every run's folder here (failed ones are kept in "
                        "any case)")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="pathfork-bad-api-")
    os.makedirs(work, exist_ok=True)
    server = BadApiServer(0, work).start()
    try:
        chosen = [k for name, k in server.kinds.items() if not args.kind or name in args.kind]
        outcomes = [run_kind(args, server, kind, work) for kind in chosen]
    finally:
        server.stop()

    print("%-22s %6s  %-22s %-30s %s" % ("kind", "wall s", "answer", "promotions", "verdict"))
    failed = 0
    for o in outcomes:
        verdict = "ok" if not o["problems"] else "FAIL " + "; ".join(o["problems"])
        failed += bool(o["problems"])
        print("%-22s %6.2f  %-22s %-30s %s" % (o["kind"], o["wall"], o["answer"], o["promotions"],
                                               verdict))
        if o["why"]:
            print("%-22s         %s" % ("", o["why"]))
    others = [line for line in server.log if line.startswith("not HTTP")]
    for line in others:
        print("server: " + line)
    print("bad web server: %d kinds, %d failed" % (len(outcomes), failed))
    if not failed and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    elif failed:
        print("(failed runs kept under %s)" % work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
