#!/usr/bin/env python3
"""Overdraw: how many window pixels a frame fills, and what a busy frame costs on a software
GL driver.

    bench/perf_fill.py [--pathfork build/launch/pathfork] [--jobs 4] [--seconds 4] [--keep DIR]

The renderer writes a line a frame to PATHFORK_FILL_LOG ("<frame> <pixels filled> <window
pixels> <draw calls> <how>"). PATHFORK_DRAW_EVERYTHING=1 draws as the game did before the
fill plan (every quad whole, the clear under everything, no kept frame): the "before" figures.

- Every page of every situation (two moments each: while its staging plays and when its
  question is up) and the other screens, headless: each screenshot draws one frame with the
  SDL renderer. Filled pixels per frame as a multiple of the window's area (the largest, and
  where), the draw calls, and whether the pictures are byte for byte those drawn without the
  plan.
- In a window under a private Xvfb, which has no GPU drawing: the title (its walking logo
  redraws only what changed) and asakusa 9, the endless chase, reached by keys sent through
  XTEST: CPU per drawn frame (median over --seconds, several samples), fill per frame, before
  (every quad drawn, GL on Mesa's software rasteriser) and after (the fill plan, and SDL's
  software renderer, which the game chooses on such a display)."""

import argparse
import collections
import concurrent.futures
import ctypes
import ctypes.util
import filecmp
import json
import os
import plistlib
import subprocess
import sys
import time

sys.dont_write_bytecode = True

from perf_common import (cpu_seconds, default_pathfork, emit, game_environment, median,
                         read_frame_log, read_log_lines, scratch_folder, stop, virtual_display,
                         wait_for_frame)

FILL_GOAL = 1.1
HERE = os.path.dirname(os.path.abspath(__file__))
STORY = os.path.join(HERE, "..", "assets", "story")

# (name, --scene, script before the screenshot)
SCREENS = [
    ("title", "title", "wait 1.5"),
    ("prologue", "init", "wait 2.5"),
    ("contents", "mokuji", "wait 1.5"),
    ("gameover", "gameover", "wait 2.5"),
    ("fin", "fin", "wait 2.5"),
    ("ending picture", "ending:3", "wait 6"),
    ("ending staff roll", "ending:3", "wait 24"),
    ("true end", "trueend", "wait 1.5"),
]


def situations():
    names = []
    for entry in sorted(os.listdir(STORY)):
        if entry.endswith(".plist") and entry != "ending.plist":
            names.append(entry[:-len(".plist")])
    return names


def page_paths(situation):
    """{page: [option letters that lead there from the situation's first page]}."""
    with open(os.path.join(STORY, situation + ".plist"), "rb") as stream:
        pages = plistlib.load(stream)
    paths = {0: []}
    queue = collections.deque([0])
    while queue:
        page = queue.popleft()
        for option in range(3):
            text = pages[page].get("option_text_%d" % option)
            place = pages[page].get("option_place_%d" % option)
            target = pages[page].get("option_next_%d" % option)
            if text and place == situation and isinstance(target, int) and \
                    0 <= target < len(pages) and target not in paths:
                paths[target] = paths[page] + ["AB"[option] if option < 2 else "C"]
                queue.append(target)
    return paths


def page_shots():
    """(name, --scene, script): one run a page, two screenshots in it."""
    shots = []
    for situation in situations():
        for page, path in sorted(page_paths(situation).items()):
            if any(letter not in "AB" for letter in path):
                continue
            lines = []
            for letter in path:
                lines += ["until quiz 10", "option " + letter]
            lines += ["wait 0.6", "screenshot staging", "until quiz 10", "wait 0.3",
                      "screenshot question"]
            shots.append(("%s %d" % (situation, page), "play:" + situation, "\n".join(lines)))
    return shots


def shoot(pathfork, folder, index, name, scene, script, everything):
    """Runs one headless script; returns [(pixels, window pixels, draw calls)] of its frames
    and the screenshots' paths."""
    run = os.path.join(folder, "%s-%d" % ("before" if everything else "after", index))
    os.makedirs(run)
    script_path = os.path.join(run, "script.txt")
    with open(script_path, "w") as out:
        out.write(script + "\n" + ("" if "screenshot" in script else "screenshot shot\n") +
                  "quit\n")
    fill_log = os.path.join(run, "fill.log")
    trace = os.path.join(run, "trace.jsonl")
    extra = {"PATHFORK_FILL_LOG": fill_log}
    if everything:
        extra["PATHFORK_DRAW_EVERYTHING"] = "1"
    subprocess.run([pathfork, "--headless", "--scene", scene, "--input", script_path,
                    "--screenshots", os.path.join(run, "shots"), "--data-dir",
                    os.path.join(run, "data"), "--max-time", "120", "--trace", trace],
                   env=game_environment(extra=extra), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    frames = read_fill_log(fill_log)
    shots = sorted(os.listdir(os.path.join(run, "shots"))) if os.path.isdir(
        os.path.join(run, "shots")) else []
    # A game over picks its message at random: such a run's pictures differ from run to run.
    random_text = False
    if os.path.exists(trace):
        with open(trace, encoding="utf-8") as events:
            random_text = '"name":"ResultGameOverScene"' in events.read()
    return frames, [os.path.join(run, "shots", shot) for shot in shots], random_text


def read_fill_log(path):
    """[(pixels filled, window pixels, draw calls, how)] of the frames logged so far."""
    return [(float(pixels), int(window), int(calls), how)
            for _, pixels, window, calls, how in read_log_lines(path, 5)]


def headless_figures(pathfork, folder, jobs):
    shots = SCREENS + page_shots()
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {}
        for index, (name, scene, script) in enumerate(shots):
            for everything in (False, True):
                futures[pool.submit(shoot, pathfork, folder, index, name, scene, script,
                                    everything)] = (name, everything)
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = future.result()
    summary = {}
    for everything in (False, True):
        worst, worst_name, calls, total, count = 0.0, "", 0, 0.0, 0
        for name, _, _ in shots:
            for pixels, window, draw_calls, _ in results[(name, everything)][0]:
                ratio = pixels / window
                total += ratio
                count += 1
                calls = max(calls, draw_calls)
                if ratio > worst:
                    worst, worst_name = ratio, name
        summary[everything] = (worst, worst_name, calls, total / max(1, count), count)
    differing = []
    random_runs = 0
    for name, _, _ in shots:
        _, after, random_after = results[(name, False)]
        _, before, random_before = results[(name, True)]
        if random_after or random_before:
            random_runs += 1
            continue
        if len(after) != len(before) or not after or \
                any(not filecmp.cmp(a, b, shallow=False) for a, b in zip(after, before)):
            differing.append(name)
    return summary, differing, len(shots) - random_runs, random_runs


# Keys through XTEST, for the window runs (no input script there).
class Keyboard:
    def __init__(self, display):
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_int, ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open " + display)
        # The keys go where the pointer is (no window manager gives the focus).
        xtst.XTestFakeMotionEvent(self.display, -1, 160, 284, 0)
        x11.XFlush(self.display)

    def press(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 30)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def chase_presses(pathfork, folder):
    """[(seconds after the page came, key)] that lead from asakusa's first page to page 9, with
    the waits measured in a headless run (the window runs on the same clock)."""
    path = page_paths("asakusa")[9]
    script = os.path.join(folder, "chase.txt")
    trace = os.path.join(folder, "chase.trace")
    with open(script, "w") as out:
        for letter in path:
            out.write("until quiz 10\noption %s\n" % letter)
        out.write("until quiz 10\nquit\n")
    subprocess.run([pathfork, "--headless", "--scene", "play:asakusa", "--input", script,
                    "--trace", trace, "--data-dir", os.path.join(folder, "chase-data"),
                    "--max-time", "120"], env=game_environment(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    quizzes = []
    with open(trace) as stream:
        for line in stream:
            event = json.loads(line)
            if event.get("ev") == "quiz":
                quizzes.append(event["t"])
    # The headless run chose the moment each question was up; the window run chooses a second
    # later, and waits from its own press before.
    presses, previous = [], 0.0
    for letter, quiz in zip(path, quizzes):
        presses.append((quiz - previous + (1.0 if not presses else 0.5), "1" if letter == "A"
                        else "2"))
        previous = quiz
    # The page's staging ends with its question; the chase runs on.
    settle = quizzes[len(path)] - quizzes[len(path) - 1] if len(quizzes) > len(path) else 2.0
    return presses, settle + 1.0


def window_run(pathfork, display, folder, name, scene, presses, settle, seconds, everything):
    """CPU seconds per drawn frame (median of one-second samples), fill per frame (median) and
    the share of frames drawn from the kept frame, over `seconds` after the screen settled."""
    run = os.path.join(folder, "window-%s-%s" % (name.replace(" ", "_"),
                                                 "before" if everything else "after"))
    os.makedirs(run)
    frame_log = os.path.join(run, "frames.log")
    fill_log = os.path.join(run, "fill.log")
    extra = {"PATHFORK_FILL_LOG": fill_log, "SDL_AUDIODRIVER": "dummy"}
    if everything:
        # As the game drew before: every quad whole, and with GL on Mesa's software
        # rasteriser, which the window used before it chose SDL's own software renderer on a
        # display without GPU drawing.
        extra["PATHFORK_DRAW_EVERYTHING"] = "1"
        extra["PATHFORK_RENDERER"] = "gpu"
    env = game_environment(display=display, frame_log=frame_log, extra=extra)
    process = subprocess.Popen([pathfork, "--scene", scene, "--data-dir",
                                os.path.join(run, "data")], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        if wait_for_frame(frame_log, timeout=10.0, process=process) is None:
            return None
        keyboard = Keyboard(display)
        try:
            for wait, key in presses:
                time.sleep(wait)
                keyboard.press(key)
        finally:
            keyboard.close()
        time.sleep(settle)
        # One stretch, not one-second samples: a staging draws a few frames a second, and
        # the process's CPU between them (the music's mixing) belongs to those frames.
        period = seconds if presses or name == "title" else 3.0
        first_frame = len(read_frame_log(frame_log))
        cpu0 = cpu_seconds(process.pid)
        time.sleep(period)
        cpu1 = cpu_seconds(process.pid)
        last_frame = len(read_frame_log(frame_log))
        if None in (cpu0, cpu1) or last_frame == first_frame:
            return None
        per_frame = (cpu1 - cpu0) / (last_frame - first_frame)
    finally:
        stop(process)
    fills = read_fill_log(fill_log)[first_frame:last_frame]
    if not fills:
        return None
    ratios = [pixels / window for pixels, window, _, _ in fills]
    kept = sum(1 for _, _, _, how in fills if how == "changed") / len(fills)
    calls = median([draw_calls for _, _, draw_calls, _ in fills])
    return per_frame, median(ratios), max(ratios), kept, calls, len(fills) / period


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=4.0)
    parser.add_argument("--keep")
    args = parser.parse_args()

    with scratch_folder(args.keep) as folder:
        summary, differing, shots, random_runs = headless_figures(args.pathfork, folder,
                                                                  args.jobs)
        worst, where, calls, mean, frames = summary[False]
        old_worst, old_where, old_calls, old_mean, _ = summary[True]
        emit("fill per frame, largest (every page, headless)", round(worst, 2), "x window",
             "<= %.1f x" % FILL_GOAL, worst <= FILL_GOAL,
             "at %s; mean %.2f over %d frames; before %.2f (at %s), mean %.2f. Translucent "
             "pictures (buttons, the hero, text) blend over the opaque ones under them: "
             "that much is drawn twice by necessity" % (where, mean, frames, old_worst,
                                                        old_where, old_mean))
        emit("draw calls per frame, most (headless)", calls, "calls", "-", True,
             "before %d (the software renderer draws a quad as two triangles)" % old_calls)
        emit("pictures changed by the fill plan", len(differing), "screens", "0",
             not differing, "of %d runs, byte for byte%s; %d runs that reach a game over left "
             "out (its message is picked at random)" % (
                 shots, (": " + ", ".join(differing[:5])) if differing else "", random_runs))

        presses, settle = chase_presses(args.pathfork, folder)
        with virtual_display() as display:
            # The first page's staging is busy from its first frame (3 s of it).
            for name, scene, keys, wait in (("title", "title", [], 2.0),
                                            ("asakusa 0 staging", "play:asakusa", [], 0.3),
                                            ("asakusa 9", "play:asakusa", presses, settle)):
                after = window_run(args.pathfork, display, folder, name, scene, keys, wait,
                                   args.seconds, False)
                before = window_run(args.pathfork, display, folder, name, scene, keys, wait,
                                    args.seconds, True)
                if not after or not before:
                    emit("CPU per frame, %s (window)" % name, None, "ms", "-", False,
                         "the run did not get there")
                    continue
                cpu, fill, most, kept, calls, rate = after
                old_cpu, old_fill, old_most, _, old_calls, old_rate = before
                emit("CPU per frame, %s (window, no GPU)" % name, round(cpu * 1000, 1),
                     "ms", "<= half of before (%.1f ms)" % (old_cpu * 500), cpu <= old_cpu / 2,
                     "before %.1f ms; %.0f and %.0f frames/s; process CPU over the stretch per "
                     "drawn frame, the music's mixing included" % (old_cpu * 1000, rate, old_rate))
                emit("fill per frame, %s (window)" % name, round(fill, 2), "x window",
                     "<= %.1f x" % FILL_GOAL, most <= FILL_GOAL,
                     "largest %.2f; %d%% of frames redraw only what changed; %d draw calls; "
                     "before %.2f, %d calls" %
                     (most, kept * 100, calls, old_fill, old_calls))


if __name__ == "__main__":
    main()
