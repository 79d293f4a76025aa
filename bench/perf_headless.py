#!/usr/bin/env python3
"""How fast the headless game plays: virtual seconds per wall second over a long play (the
play loop of bench/play_loop.py, with a trace written as the tests write it), the same
against a web API that accepts and never answers (bench/bad_api_server.py's never-answers
kind, on a free port), and with `--api-base-url none`.

    bench/perf_headless.py [--pathfork build/launch/pathfork] [--hours 2] [--runs 3]
                           [--baseline OLD_PATHFORK]

Every figure is the median of --runs runs. The long play keeps its data folder on disk, as a
player's is: the store syncs every save to the disk (some 400 a virtual hour), so a machine
whose disk is busy with other work (builds) plays slower; the same play with the data folder
in memory (/dev/shm) shows what the game itself costs. --baseline runs the same plays with
another build too and prints its rows beside, marked "before"."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True

from bad_api_server import BadApiServer
from perf_common import default_pathfork, emit, game_environment, median, scratch_folder
from play_loop import play_loop_script, read_trace

SPEED_GOAL = 2000.0
# The HTTP client's own time-out (engine::HttpClient::kDefaultTotalTimeout).
WEB_API_TIME_OUT = 10.0
# What the measurement itself may add: the difference of two medians of short plays' wall
# times (start-up and take-down differ a little with a connection left open).
TIME_OUT_SLACK = 0.5
MEMORY = "/dev/shm"


def play(pathfork, folder, script, seconds, api, data_in_memory=False):
    """One headless play of `seconds` virtual seconds; (wall seconds, CPU seconds, virtual
    seconds the trace reached, exit status)."""
    trace = os.path.join(folder, "trace.jsonl")
    data_parent = MEMORY if data_in_memory and os.path.isdir(MEMORY) else folder
    data = tempfile.mkdtemp(prefix="pathfork-perf-data-", dir=data_parent)
    command = [pathfork, "--headless", "--input", script, "--trace", trace, "--data-dir", data,
               "--max-time", str(seconds), "--api-base-url", api]
    try:
        started = time.monotonic()
        game = subprocess.Popen(command, env=game_environment(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(game.pid, 0)
        wall = time.monotonic() - started
        game.returncode = os.waitstatus_to_exitcode(status)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    events = read_trace(trace)
    reached = events[-1]["t"] if events else 0.0
    return wall, usage.ru_utime + usage.ru_stime, reached, game.returncode


def measure(pathfork, folder, script, seconds, api, runs, data_in_memory=False):
    results = [play(pathfork, folder, script, seconds, api, data_in_memory) for _ in range(runs)]
    failed = [r for r in results if r[3] != 0 or r[2] < seconds - 1.0]
    wall = median([r[0] for r in results])
    cpu = median([r[1] for r in results])
    return {"speed": seconds / wall, "wall": wall, "cpu": cpu, "failed": len(failed),
            "status": [r[3] for r in results]}


def speed_row(figure, result, seconds, runs, extra=""):
    met = result["speed"] >= SPEED_GOAL and not result["failed"]
    note = "median of %d, %.0f virtual s in %.2f s wall, %.2f s CPU" % (
        runs, seconds, result["wall"], result["cpu"])
    if result["failed"]:
        note += "; %d run(s) failed or stopped early (exit %s)" % (result["failed"],
                                                                  result["status"])
    elif not met:
        note += "; below the goal"
    if extra:
        note += "; " + extra
    value = None if result["failed"] == runs else round(result["speed"])
    emit(figure, value, "virtual s / wall s", ">= %d" % SPEED_GOAL, met, note)


def bench(pathfork, hours, runs, label):
    seconds = hours * 3600.0
    suffix = " (before)" if label else ""
    with scratch_folder() as folder:
        script = os.path.join(folder, "loop.txt")
        with open(script, "w") as out:
            out.write(play_loop_script(seconds, seed=1))

        refused = measure(pathfork, folder, script, seconds, "http://127.0.0.1:9/", runs)
        speed_row("headless long play%s" % suffix, refused, seconds, runs,
                  "data folder on disk, a web API that refuses at once" +
                  ("; " + label if label else ""))
        in_memory = measure(pathfork, folder, script, seconds, "http://127.0.0.1:9/", runs, True)
        speed_row("headless long play, data in memory%s" % suffix, in_memory, seconds, runs,
                  "the data folder in %s: no wait for the disk's syncs" % MEMORY)

        server = BadApiServer(0, folder).start()
        try:
            never_url = server.base_url("never-answers")
            never = measure(pathfork, folder, script, seconds, never_url, runs)
            # What the web API costs, apart from the play's own noise: a one-second play
            # against it beside one against a refusal.
            short_never = measure(pathfork, folder, script, 1.0, never_url, runs)
        finally:
            server.stop()
        short_refused = measure(pathfork, folder, script, 1.0, "http://127.0.0.1:9/", runs)
        cost = short_never["wall"] - short_refused["wall"]
        cost_met = cost <= WEB_API_TIME_OUT + TIME_OUT_SLACK and not never["failed"]
        emit("headless long play, web API never answers%s" % suffix, round(never["speed"]),
             "virtual s / wall s", "the long play's, with one %g s time-out" % WEB_API_TIME_OUT,
             cost_met, "median of %d, %.0f virtual s in %.2f s wall, %.2f s CPU" % (
                 runs, seconds, never["wall"], never["cpu"]))
        emit("unanswered web API's cost per run%s" % suffix, round(cost, 2), "s",
             "<= %g s: its %g s time-out, once" % (WEB_API_TIME_OUT + TIME_OUT_SLACK,
                                                    WEB_API_TIME_OUT), cost_met,
             "median wall time of a one-second play against never-answers minus one against a "
             "refusal; the run waits "
             "in real time for the client's time-out, once, so that the failure comes in the "
             "frame after the request as any answer does")

        none = measure(pathfork, folder, script, seconds, "none", runs)
        speed_row("headless long play, --api-base-url none%s" % suffix, none, seconds, runs,
                  "no request at all" if not none["failed"] else
                  "this build does not know --api-base-url none")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--hours", type=float, default=2.0, help="virtual hours a play lasts")
    parser.add_argument("--runs", type=int, default=3, help="runs per figure (the median)")
    parser.add_argument("--baseline", help="an older pathfork to measure the same way")
    args = parser.parse_args()
    if not os.access(args.pathfork, os.X_OK):
        sys.exit("no pathfork at %s" % args.pathfork)
    if args.baseline:
        bench(args.baseline, args.hours, args.runs, "build " + args.baseline)
    bench(args.pathfork, args.hours, args.runs, "")
    return 0


if __name__ == "__main__":
    sys.exit(main())
