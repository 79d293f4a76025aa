#!/usr/bin/env python3
"""Still screens cost nothing: the window game under a private Xvfb, sampled while the
player does nothing. A page whose staging has ended and the table of contents must present
no frame and leave the main thread asleep; the title redraws for its walking logo only.

    bench/perf_idle.py [--pathfork build/launch/pathfork] [--seconds 10]

Figures per screen, over --seconds once the screen has settled (no frame for 2 s, or the
title's first second gone): frames presented, main-thread wake-ups (context switches) per
second, CPU seconds of the main thread and of the whole process (the rest is SDL's audio
thread mixing the music, and a GL driver's threads where GL draws)."""

import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True

from perf_common import (context_switches, cpu_seconds, default_pathfork, emit,
                         game_environment, read_frame_log, scratch_folder, stop,
                         virtual_display)


def settle(process, log, quiet_for, limit):
    """Waits until no frame has been logged for `quiet_for` seconds; False if that never
    happens within `limit` or the game ends."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline and process.poll() is None:
        frames = read_frame_log(log)
        last = frames[-1][0] if frames else 0.0
        if frames and time.monotonic() - last >= quiet_for:
            return True
        time.sleep(0.1)
    return False


def sample(process, log, seconds):
    frames = len(read_frame_log(log))
    wakes = context_switches(process.pid, main_thread_only=True)
    main_cpu = cpu_seconds(process.pid, main_thread_only=True)
    cpu = cpu_seconds(process.pid)
    time.sleep(seconds)
    return {
        "frames": len(read_frame_log(log)) - frames,
        "wakes": (context_switches(process.pid, main_thread_only=True) - wakes) / seconds,
        "main_cpu": cpu_seconds(process.pid, main_thread_only=True) - main_cpu,
        "cpu": cpu_seconds(process.pid) - cpu,
    }


def measure(pathfork, display, scene, seconds, still):
    with scratch_folder() as folder:
        log = os.path.join(folder, "frames.log")
        command = [pathfork, "--scene", scene, "--data-dir", os.path.join(folder, "data")]
        game = subprocess.Popen(command, env=game_environment(display, log),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if still:
                if not settle(game, log, 2.0, 30.0):
                    return None
            else:
                time.sleep(1.5)
            return sample(game, log, seconds)
        finally:
            stop(game)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()

    with virtual_display() as display:
        for label, scene in (("a page after its staging (start 0)", "play:start"),
                             ("the table of contents", "mokuji")):
            result = measure(args.pathfork, display, scene, args.seconds, still=True)
            if result is None:
                emit("still %s: settles" % label, "no", "", "settles", False,
                     "frames kept coming")
                continue
            emit("still %s: frames presented in %g s" % (label, args.seconds),
                 result["frames"], "", "0", result["frames"] == 0)
            emit("still %s: main-thread wake-ups" % label, round(result["wakes"], 2), "/s",
                 "~0 (<= 1/s)", result["wakes"] <= 1.0)
            emit("still %s: main-thread CPU in %g s" % (label, args.seconds),
                 round(result["main_cpu"], 3), "s", "< 0.01 s", result["main_cpu"] < 0.01)
            emit("still %s: process CPU in %g s" % (label, args.seconds),
                 round(result["cpu"], 3), "s", "< 0.01 s", result["cpu"] < 0.01,
                 "" if result["cpu"] < 0.01 else "the rest is the audio thread mixing the music")

        title = measure(args.pathfork, display, "title", args.seconds, still=False)
        rate = title["frames"] / args.seconds
        emit("title (walking logo): frames presented", round(rate, 2), "/s", "8/s (the logo's)",
             abs(rate - 8.0) <= 0.5)
        per_frame = title["wakes"] * args.seconds / max(1, title["frames"])
        emit("title: main-thread wake-ups per presented frame", round(per_frame, 2), "",
             "<= 3", per_frame <= 3.0,
             "%.1f/s: one for the logo's next frame, the rest inside the present" %
             title["wakes"])
        emit("title: process CPU per second", round(title["cpu"] / args.seconds, 3), "s/s", "",
             True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
