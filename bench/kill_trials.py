#!/usr/bin/env python3
"""Kill -9 trials: the headless game plays, is killed with SIGKILL at a random moment, and the
store it leaves (pathfork.sqlite in the data folder) is compared with what the trace says was
saved before the kill. Then the game is started once more on that folder and quits, and the
store is compared again: what the game itself makes of the file after the crash.

    bench/kill_trials.py --trials 200 [--pathfork build/launch/pathfork] [--seed 1]

Exits 1 when a value that must have been saved is missing or older, when a store was moved
aside, or when the game fails on the folder it left.

What "must have been saved" means, from the store's contract: a `store` event is written when
a value is set, not when it is saved. The game saves (flush) right after setting every key
except the overlay countdown, which waits for the next save. A save has finished once the
trace has any line after the set (the trace writes every line through to the file, and the
save runs before the game goes on); a save that fails says so as a warning of the store.
Values set after the last such proven save may or may not have reached the file: either the
saved value or any of those later ones is right."""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# The sibling modules are imported from the source tree, which keeps no compiled copies.
sys.dont_write_bytecode = True

from play_loop import default_pathfork, play_loop_script, read_trace

STORE_FILE = "pathfork.sqlite"
# Keys the game sets without saving at once (GameApp::canShowMbgOverLay).
SET_WITHOUT_SAVE = {"can_show_mbg_over_lay"}
STORE_TAG = "UserDefault"


def as_stored(value):
    """The store keeps bools as the integers 0 and 1."""
    if isinstance(value, bool):
        return int(value)
    return value


def expected_store(events, before):
    """(saved, later): for every key the value the last proven save wrote (starting from
    `before`, what the file held when the run began), and the values set after that save."""
    saved = dict(before)
    pending = {}
    later = {}
    for index, event in enumerate(events):
        if event.get("ev") != "store":
            continue
        key, value = event["key"], as_stored(event["value"])
        pending[key] = value
        later.setdefault(key, []).append(value)
        if key in SET_WITHOUT_SAVE:
            continue
        proven = any(not (e.get("ev") == "warn" and e.get("tag") == STORE_TAG)
                     for e in events[index + 1:index + 2])
        if proven:
            saved.update(pending)
            pending.clear()
            later = {}
    return saved, later


def read_store(folder):
    """The entries of the store in `folder` as a reader would find them now, read from a copy
    so that the game's own files are left as the kill left them. None when there is no file;
    a string saying why when SQLite cannot read it."""
    path = os.path.join(folder, STORE_FILE)
    if not os.path.exists(path):
        return None
    copy = tempfile.mkdtemp(prefix="pathfork-store-")
    try:
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(path + suffix):
                shutil.copy2(path + suffix, os.path.join(copy, STORE_FILE + suffix))
        connection = sqlite3.connect(os.path.join(copy, STORE_FILE))
        try:
            return dict(connection.execute("SELECT key, value FROM entries"))
        finally:
            connection.close()
    except sqlite3.Error as error:
        return "unreadable: %s" % error
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def moved_aside(folder):
    """Files the store moved out of the way (pathfork.sqlite.<why>-<when>)."""
    return sorted(name for name in os.listdir(folder) if name.startswith(STORE_FILE + "."))


def compare(found, saved, later):
    """Every saved key must be in the store with its saved value or a later one."""
    if isinstance(found, str):
        # Killed while the first launch was making the file: nothing was saved to lose.
        return ["the store is %s, with %d values saved" % (found, len(saved))] if saved else []
    found = found or {}
    losses = []
    for key, value in sorted(saved.items()):
        allowed = [value] + later.get(key, [])
        if key not in found:
            losses.append("%s: saved as %r, missing" % (key, value))
        elif found[key] not in allowed:
            losses.append("%s: saved as %r, found %r" % (key, value, found[key]))
    return losses


def run_game(args, folder, name, script_text, kill_after=None):
    script = os.path.join(folder, name + ".txt")
    trace = os.path.join(folder, name + ".jsonl")
    with open(script, "w") as out:
        out.write(script_text)
    command = [args.pathfork, "--headless", "--input", script, "--trace", trace, "--data-dir",
               os.path.join(folder, "data"), "--api-base-url", "http://127.0.0.1:9/",
               "--max-time", "36000"]
    with open(os.path.join(folder, name + ".err"), "wb") as stderr:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=stderr)
        if kill_after is None:
            status = game.wait(timeout=60)
        else:
            try:
                status = game.wait(timeout=kill_after)
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                status = game.wait()
    return status, read_trace(trace)


def trial(args, number, rng, work):
    folder = os.path.join(work, "trial-%d" % number)
    data = os.path.join(folder, "data")
    os.makedirs(data)
    report = {"losses": [], "aside": [], "problems": [], "store_events": 0, "killed": False}
    kill_after = rng.uniform(args.earliest, args.latest)
    status, events = run_game(args, folder, "play", play_loop_script(36000, rng.randrange(1 << 30)),
                              kill_after)
    report["killed"] = status == -signal.SIGKILL
    if not report["killed"]:
        report["problems"].append("the game ended by itself (%d) before the kill" % status)
    report["store_events"] = sum(1 for e in events if e.get("ev") == "store")
    saved, later = expected_store(events, {})
    report["saved_keys"] = len(saved)
    report["losses"] += ["after the kill: " + loss
                         for loss in compare(read_store(data), saved, later)]

    # The next launch opens what the kill left; it must keep all of it.
    status, _ = run_game(args, folder, "restart", "wait 0.5\nquit\n")
    if status != 0:
        report["problems"].append("the restart exited with %d" % status)
    report["losses"] += ["after the restart: " + loss
                         for loss in compare(read_store(data), saved, later)]
    report["aside"] = moved_aside(data)
    if not args.keep and not (report["losses"] or report["aside"] or report["problems"]):
        shutil.rmtree(folder, ignore_errors=True)
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--trials", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--earliest", type=float, default=0.01, help="wall seconds")
    parser.add_argument("--latest", type=float, default=1.5, help="wall seconds")
    parser.add_argument("--keep", help="keep every trial's folder here (failed ones are kept "
                        "in any case, in a folder the report names)")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="pathfork-kill-")
    os.makedirs(work, exist_ok=True)
    rng = random.Random(args.seed)
    totals = {"trials": 0, "killed": 0, "store_events": 0, "saved_keys": 0, "lost": 0,
              "aside": 0, "problems": 0, "before_first_store": 0}
    started = time.monotonic()
    for number in range(args.trials):
        report = trial(args, number, rng, work)
        totals["trials"] += 1
        totals["killed"] += report["killed"]
        totals["store_events"] += report["store_events"]
        totals["before_first_store"] += report["store_events"] == 0
        totals["saved_keys"] += report["saved_keys"]
        totals["lost"] += len(report["losses"])
        totals["aside"] += len(report["aside"])
        totals["problems"] += len(report["problems"])
        for line in report["losses"] + ["moved aside: " + n for n in report["aside"]] + \
                report["problems"]:
            print("trial %d: %s" % (number, line))
    print("kill trials: %(trials)d trials, %(killed)d killed mid-run, %(store_events)d store "
          "events, %(saved_keys)d saved values checked, %(lost)d lost, %(aside)d stores moved "
          "aside, %(problems)d other problems" % totals)
    print("%d trials were killed before the first store event; %.0f s in all"
          % (totals["before_first_store"], time.monotonic() - started))
    failed = totals["lost"] or totals["aside"] or totals["problems"]
    if failed:
        print("(failed trials kept under %s)" % work)
    elif not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
