#!/usr/bin/env python3
"""A long headless soak: the real game plays round and round (pages, game overs, retries,
endings, the title again) for N virtual hours, and its resident memory is printed for every
virtual hour. The virtual time is read from the trace while the game runs; RSS from
/proc/<pid>/status.

    bench/soak.py --hours 24 [--pathfork build/launch/pathfork] [--host desktop|phone]

Exits 1 when the game fails, stops before the time limit, or when the RSS at the last hour
is more than --tolerance (10 %) above the RSS at the first."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The sibling modules are imported from the source tree, which keeps no compiled copies.
sys.dont_write_bytecode = True

from play_loop import TraceClock, default_pathfork, play_loop_script, rss_kib

HOUR = 3600.0


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(root, name))
            except OSError:
                pass
    return total


def soak(args, work):
    script = os.path.join(work, "soak.txt")
    trace = os.path.join(work, "trace.jsonl")
    data = os.path.join(work, "data")
    # A little past the last hour, so that the game is still there to be measured at it.
    limit = args.hours * HOUR + 120
    with open(script, "w") as out:
        out.write(play_loop_script(limit, args.seed))
    command = [args.pathfork, "--headless", "--input", script, "--trace", trace, "--data-dir",
               data, "--api-base-url", args.api_base_url, "--max-time", str(limit), "--host",
               args.host]
    stderr = open(os.path.join(work, "stderr.txt"), "wb")
    started = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=stderr)
    clock = TraceClock(trace)
    # hour -> (RSS KiB, trace bytes, data folder bytes, wall seconds), the first sample taken
    # once the virtual clock has passed the hour.
    at_hour = {}
    peak = 0
    next_hour = 1
    while game.poll() is None:
        now = clock.poll()
        rss = rss_kib(game.pid)
        if rss is not None:
            peak = max(peak, rss)
            while now >= next_hour * HOUR and next_hour <= args.hours:
                at_hour[next_hour] = (rss, os.path.getsize(trace), folder_bytes(data),
                                      time.monotonic() - started)
                next_hour += 1
        time.sleep(args.sample)
    status = game.wait()
    stderr.close()
    return status, clock.poll(), at_hour, peak, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--hours", type=int, default=24)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--host", default="desktop", choices=("desktop", "phone"))
    parser.add_argument("--api-base-url", default="http://127.0.0.1:9/",
                        help="nothing listens on port 9, so the version check fails at once")
    parser.add_argument("--sample", type=float, default=0.05, help="wall seconds between samples")
    parser.add_argument("--tolerance", type=float, default=0.10)
    parser.add_argument("--keep", help="keep the script, trace and data folder here")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="pathfork-soak-")
    os.makedirs(work, exist_ok=True)
    try:
        status, reached, at_hour, peak, wall = soak(args, work)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)

    print("soak: %d virtual hours, host %s, seed %d: exit %d, reached %.0f s virtual in %.0f s"
          % (args.hours, args.host, args.seed, status, reached, wall))
    print("%5s %10s %8s %12s %12s" % ("hour", "RSS KiB", "vs h1", "trace bytes", "data bytes"))
    first = at_hour.get(1, (0,))[0]
    for hour in sorted(at_hour):
        rss, trace_bytes, data_bytes, _ = at_hour[hour]
        change = (rss - first) / first * 100 if first else 0.0
        print("%5d %10d %+7.1f%% %12d %12d" % (hour, rss, change, trace_bytes, data_bytes))
    print("peak RSS %d KiB" % peak)

    failures = []
    if status != 0:
        failures.append("the game exited with %d" % status)
    if len(at_hour) < args.hours:
        failures.append("the run ended at %.0f s, before hour %d" % (reached, len(at_hour) + 1))
    if at_hour and first:
        last = at_hour[max(at_hour)][0]
        if last > first * (1 + args.tolerance):
            failures.append("RSS grew from %d KiB at hour 1 to %d KiB at hour %d (more than %d %%)"
                            % (first, last, max(at_hour), args.tolerance * 100))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
