#!/usr/bin/env python3
"""Start-up time of the window game: from exec to the first frame drawn, read from the frame
log (PATHFORK_FRAME_LOG), under a private Xvfb, each run with a fresh data folder.

    bench/perf_start.py [--pathfork build/launch/pathfork] [--runs 5] [--keep DIR]

Figures (medians of --runs starts):
- exec to the splash's first frame (a plain start) and to the title's first frame with
  `--scene title`;
- each as the machine is (no sound card here: SDL's own drivers all fail and the game falls
  back to the dummy driver itself) and with SDL_AUDIODRIVER=dummy, which opens at once as a
  working sound card would;
- stale frames: a scene drawn again once the next one has been asked for. The splash is a
  still picture, so any second splash frame before the title's first is one; so is a frame
  of an older scene after a newer one was drawn."""

import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True

from perf_common import (default_pathfork, emit, game_environment, median, read_frame_log,
                         scratch_folder, stop, virtual_display, wait_for_frame)

SPLASH = "SplashScene"
TITLE = "TitleScene"
# Where a start's time goes on Mesa's software GL driver under Xvfb (measured in-process):
# said beside a figure that misses its goal.
WHY_SLOW = ("most of a start is outside the game's code: the GL renderer's making on Mesa's "
            "llvmpipe ~70 ms, dynamic linking ~20 ms (libcurl ~7, SDL_mixer ~4.5), SDL's X11 "
            "video start ~20 ms, the first present ~10 ms")
SPLASH_GOAL = 0.12
TITLE_GOAL = 0.15

# How the sound output is chosen: the machine's own drivers, or SDL's dummy driver named in
# the environment (a stand-in for a sound card that opens at once).
AUDIO_SETUPS = (("no sound card", {}), ("dummy audio driver", {"SDL_AUDIODRIVER": "dummy"}))


def start_once(pathfork, display, folder, run, args, audio_env, until_scene, linger):
    """Starts the game, waits for the first frame of `until_scene` (and `linger` seconds more
    for a frame that comes late), stops it. Returns (exec time, frames), frames as the log
    has them, or (exec time, None) when the scene never came."""
    run_folder = os.path.join(folder, "run-%d" % run)
    os.makedirs(run_folder)
    frame_log = os.path.join(run_folder, "frames.log")
    env = game_environment(display=display, frame_log=frame_log, extra=audio_env)
    command = [pathfork, "--data-dir", os.path.join(run_folder, "data")] + args
    with open(os.path.join(run_folder, "stderr.log"), "wb") as errors:
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            frame = wait_for_frame(frame_log, until_scene, timeout=10.0, process=process)
            if frame is not None and linger > 0:
                time.sleep(linger)
        finally:
            stop(process)
    if frame is None:
        return started, None
    return started, read_frame_log(frame_log)


def first_of(frames, scene):
    for frame in frames:
        if frame[2] == scene:
            return frame
    return None


def stale_frames(frames):
    """Frames that show nothing new: a second frame of the splash before the title's first
    (the splash is a still picture), and any frame of a scene already left."""
    stale = 0
    title_at = next((i for i, f in enumerate(frames) if f[2] == TITLE), len(frames))
    splash_frames = sum(1 for f in frames[:title_at] if f[2] == SPLASH)
    stale += max(0, splash_frames - 1)
    left = set()
    current = None
    for _, _, scene in frames:
        if scene in left:
            stale += 1
            continue
        if current is not None and scene != current:
            left.add(current)
        current = scene
    return stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="keep the runs' folders (frame logs, stderr) here")
    options = parser.parse_args()
    pathfork = os.path.abspath(options.pathfork)

    cases = (
        ("splash", [], SPLASH, SPLASH_GOAL, 0.0),
        # A plain start runs on to the title, to see the change from the splash.
        ("title", ["--scene", "title"], TITLE, TITLE_GOAL, 0.3),
    )
    stale_total = 0
    stale_runs = 0
    with scratch_folder(options.keep) as folder, virtual_display() as display:
        run = 0
        for audio_name, audio_env in AUDIO_SETUPS:
            for case, args, scene, goal, linger in cases:
                times = []
                for _ in range(options.runs):
                    run += 1
                    # The splash run waits for the title too (1 s on), for the stale check.
                    until = TITLE if case == "splash" else scene
                    started, frames = start_once(pathfork, display, folder, run, args, audio_env,
                                                 until, 0.3 if case == "splash" else linger)
                    if frames is None:
                        print("perf_start: run %d (%s, %s) drew no %s" %
                              (run, case, audio_name, until), file=sys.stderr)
                        continue
                    first = first_of(frames, scene)
                    if first is not None:
                        times.append(first[0] - started)
                    stale = stale_frames(frames)
                    stale_total += stale
                    stale_runs += 1
                    if case == "title" and first_of(frames, SPLASH) is not None:
                        stale_total += 1  # the splash shown where the title was asked for
                    print("perf_start: %s, %s: %s" %
                          (case, audio_name, " ".join("%.3f:%s" % (t - started, s)
                                                      for t, _, s in frames[:6])),
                          file=sys.stderr)
                figure = "start: exec to first %s frame%s, %s" % (
                    "splash" if case == "splash" else "title",
                    "" if case == "splash" else " (--scene title)", audio_name)
                if not times:
                    emit(figure, None, "s", "<= %.2f s" % goal, False, "no frame drawn")
                    continue
                value = median(times)
                met = value <= goal
                note = "median of %d runs (min %.3f, max %.3f)" % (len(times), min(times),
                                                                    max(times))
                if not met:
                    note += "; missed by %.3f s: %s" % (value - goal, WHY_SLOW)
                emit(figure, round(value, 4), "s", "<= %.2f s" % goal, met, note)
    emit("start: stale frames around scene changes", stale_total, "frames", "0",
         stale_total == 0, "over %d runs, from the frame log" % stale_runs)


if __name__ == "__main__":
    main()
