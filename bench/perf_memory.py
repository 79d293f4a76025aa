#!/usr/bin/env python3
"""Resident memory of the game: at the title in a window (a private Xvfb), at the title
headless, and headless over a walk of every page of every situation in one process.

    bench/perf_memory.py [--pathfork build/launch/pathfork] [--runs 3] [--keep DIR]

The walk is an input script planned from the story files: from where the game stands it
takes the shortest run of choices to the nearest page not seen yet; a game over retries its
situation (Return on the result), an ending goes on to the title and a new game (Return on
each screen), the way home leads to the start. Memory is sampled from /proc while it plays:
the figure is the last sample over the first (taken when the first page is up) and the peak.
The textures the cache keeps are read from its last report on stderr (a debug line at every
scene change).

In the window the GL driver's own code, where GL is drawn (a software GL driver compiles with
LLVM), is a large part of the figure; the note says how much, read from /proc/PID/smaps. The
game draws with SDL's own software renderer on a display without GPU drawing (Xvfb is one),
so a second window figure is taken with GL forced (PATHFORK_RENDERER=gpu) for comparison."""

import argparse
import collections
import glob
import json
import os
import plistlib
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True

from perf_common import (default_pathfork, emit, game_environment, median, rss_kib,
                         scratch_folder, stop, virtual_display, wait_for_frame)

TITLE_GOAL_MIB = 90
FLAT_GOAL = 1.10
# Pages where an ending starts, and the page that leads home (tools/storycheck/story_rules.txt).
RULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "storycheck",
                     "story_rules.txt")
STORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "story")
DRIVER_MAPPINGS = ("libLLVM", "/dri/", "libGLX", "libGL.", "libglapi", "libGLdispatch")
LINE_TIMEOUT = 40
FORCED_GL = {"PATHFORK_RENDERER": "gpu"}
PASS_MARK = "walk_pass_ends"


def mib(kib):
    return round(kib / 1024.0, 1)


# ---- the walk ----

def read_story():
    """{situation: [page dict]} of every situation with pages of options."""
    story = {}
    for path in sorted(glob.glob(os.path.join(STORY, "*.plist"))):
        with open(path, "rb") as stream:
            pages = plistlib.load(stream)
        if isinstance(pages, list) and pages and isinstance(pages[0], dict):
            story[os.path.splitext(os.path.basename(path))[0]] = pages
    return story


def read_rules():
    endings, home = set(), None
    with open(RULES) as rules:
        for line in rules:
            words = line.split("#", 1)[0].split()
            if len(words) == 4 and words[0] == "ending":
                endings.add((words[2], int(words[3])))
            elif len(words) == 3 and words[0] == "home":
                home = (words[1], int(words[2]))
    return endings, home


def plan_walk(story, endings, home, passes=2):
    """The input script's lines and the pages it means to show. Each pass shows every page;
    a line that waits for no event (it only leaves a warning with PASS_MARK in the trace)
    ends each pass but the last."""
    def choices(page):
        situation, number = page
        entry = story[situation][number]
        if entry["status"] != 0:
            return []
        out = []
        for option in (0, 1):
            if entry.get("option_text_%d" % option):
                out.append((option, (entry["option_place_%d" % option],
                                     entry["option_next_%d" % option])))
        return out

    endings_taken = set()

    def after(page):
        """Where the game stands once `page` has played out, and the lines that wait for it."""
        if page in endings:
            # Return held fast-forwards the ending to its waiting picture, where a key leads
            # on to the fin result; Return there goes to the title, on the title it starts a
            # new game, on the prologue it presses OK. Once every ending has been seen, an
            # ending shows the true end first, which Return leads on from too.
            lines = ["until ending %d" % LINE_TIMEOUT, "until scene 30", "keyhold Return 60",
                     "key Space", "until scene 30"]
            screens = 2
            if endings_taken | {page} == endings:
                screens += 1
            lines += ["wait 3", "key Return", "until scene 30"] * screens
            return ("start", 0), lines + ["wait 3", "key Return", "until quiz %d" % LINE_TIMEOUT]
        if page == home:
            return ("start", 0), ["until quiz %d" % LINE_TIMEOUT]
        if story[page[0]][page[1]]["status"] == 1:
            return (page[0], 0), ["until gameover %d" % LINE_TIMEOUT, "until scene 10",
                                  "wait 1.5", "key Return", "until quiz %d" % LINE_TIMEOUT]
        return page, ["until quiz %d" % LINE_TIMEOUT]

    every = {(s, n) for s, pages in story.items() for n in range(len(pages))}
    here = ("start", 0)
    lines = ["# every page of every situation, planned from the story files",
             "until quiz %d" % LINE_TIMEOUT]
    for walk in range(passes):
        if walk > 0:
            lines += ["until %s 0" % PASS_MARK]
        here, seen = plan_pass(here, every, lines, choices, after, endings, endings_taken)
    lines += ["wait 600", "quit"]
    return lines, every, seen


def plan_pass(here, every, lines, choices, after, endings, endings_taken):
    """Adds the lines of one pass over every page from `here`; returns where the game then
    stands and the pages the pass means to show."""
    seen = {here}
    while True:
        # Breadth first over choices; a page that ends (game over, ending, way home) moves on
        # to where the game then stands.
        previous = {here: None}
        queue = collections.deque([here])
        target = None
        while queue and target is None:
            page = queue.popleft()
            stands = after(page)[0] if page != here else page
            for option, nxt in choices(stands):
                if nxt in previous or nxt not in every:
                    continue
                previous[nxt] = (page, option)
                if nxt not in seen:
                    target = nxt
                    break
                queue.append(nxt)
        if target is None:
            break
        path = []
        page = target
        while previous[page] is not None:
            path.append((previous[page][1], page))
            page = previous[page][0]
        for option, page in reversed(path):
            lines.append("key %s" % ("2" if option == 0 else "1"))
            stands, waits = after(page)
            lines += waits
            if page in endings:
                endings_taken.add(page)
            seen.add(page)
            here = stands
            if stands != page:
                seen.add(stands)
    return here, seen


# ---- measuring ----

def smaps_split(pid):
    """(RSS KiB of the driver's mappings, RSS KiB in all) from /proc/PID/smaps."""
    driver = total = 0
    current = ""
    try:
        with open("/proc/%d/smaps" % pid) as smaps:
            for line in smaps:
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    current = line.split(None, 5)[5].strip() if len(line.split()) > 5 else ""
                elif line.startswith("Rss:"):
                    kib = int(line.split()[1])
                    total += kib
                    if any(part in current for part in DRIVER_MAPPINGS):
                        driver += kib
    except (FileNotFoundError, ProcessLookupError):
        return None
    return driver, total


def window_title(pathfork, folder, run, extra=None):
    """(RSS KiB, driver KiB) at the title in a window, 1.5 s after its first frame."""
    run_folder = os.path.join(folder, "window-%s%d" % ("gl-" if extra else "", run))
    os.makedirs(run_folder)
    frame_log = os.path.join(run_folder, "frames.log")
    with virtual_display() as display:
        env = game_environment(display=display, frame_log=frame_log, extra=extra)
        with open(os.path.join(run_folder, "stderr.log"), "wb") as errors:
            game = subprocess.Popen([pathfork, "--data-dir", os.path.join(run_folder, "data"),
                                     "--scene", "title"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=errors)
            try:
                if wait_for_frame(frame_log, "TitleScene", timeout=20.0, process=game) is None:
                    return None
                time.sleep(1.5)
                split = smaps_split(game.pid)
                rss = rss_kib(game.pid)
            finally:
                stop(game)
    if split is None or rss is None:
        return None
    return rss, split[0]


class TraceLines:
    """The whole lines a running game has added to its trace since the last call."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""

    def new_lines(self):
        try:
            with open(self.path, "rb") as stream:
                stream.seek(self.offset)
                chunk = stream.read()
        except FileNotFoundError:
            return []
        self.offset += len(chunk)
        data = self.partial + chunk
        lines = data.split(b"\n")
        self.partial = lines.pop()
        return lines


def headless(pathfork, folder, name, args, script_lines, first_event):
    """Runs a headless game on the script and samples its RSS. Returns ({"first", "marks",
    "last", "peak"} in KiB, the trace's path, stderr's path): `first` once the trace has
    `first_event`, `marks` at each pass mark, `last` the median of the samples of the final
    quiet wait, `peak` the largest."""
    run_folder = os.path.join(folder, name)
    os.makedirs(run_folder)
    script = os.path.join(run_folder, "script.txt")
    with open(script, "w") as out:
        out.write("\n".join(script_lines) + "\n")
    trace = os.path.join(run_folder, "trace.jsonl")
    errors_path = os.path.join(run_folder, "stderr.log")
    command = [pathfork, "--headless", "--input", script, "--trace", trace, "--data-dir",
               os.path.join(run_folder, "data"), "--max-time", "100000"] + args
    samples, marks = [], []
    first = None
    first_needle = ('"ev":"%s"' % first_event).encode()
    reader = TraceLines(trace)
    with open(errors_path, "wb") as errors:
        game = subprocess.Popen(command, env=game_environment(), stdout=subprocess.DEVNULL,
                                stderr=errors)
        try:
            while game.poll() is None:
                rss = rss_kib(game.pid)
                if rss is None:
                    break
                samples.append(rss)
                for line in reader.new_lines():
                    if first is None and first_needle in line:
                        first = rss
                    if PASS_MARK.encode() in line:
                        marks.append(rss)
                time.sleep(0.002)
        finally:
            stop(game, timeout=60)
    if not samples:
        return None
    tail = samples[-max(3, len(samples) // 10):]
    figures = {"first": first or samples[0], "marks": marks, "last": median(tail),
               "peak": max(samples)}
    return figures, trace, errors_path


def pages_shown(trace):
    shown = set()
    with open(trace) as lines:
        for line in lines:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if event.get("ev") in ("page", "quiz"):
                shown.add((event.get("situation"), event.get("page")))
    return shown


def textures_kept(errors_path):
    """The texture cache's last report: (pictures kept, KiB decoded), or None."""
    found = None
    with open(errors_path, errors="replace") as errors:
        for line in errors:
            match = re.search(r"(\d+) pictures freed, (\d+) kept \((\d+) KiB decoded\)", line)
            if match:
                found = (int(match.group(2)), int(match.group(3)))
    return found


def growth_note(missed, kept):
    """Why a first walk grows, as far as the run tells: with no picture decoded (headless runs
    draw none), heaptrack finds the growth in text, fonts kept open per pixel size with their
    glyph caches."""
    if not missed or kept is None:
        return ""
    if kept[1] == 0:
        return "; no picture decoded, so the growth is not pictures (text: fonts kept open " \
               "per size and their glyph caches, by heaptrack)"
    return "; the texture cache keeps %d KiB of decoded pictures" % kept[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pathfork", default=default_pathfork())
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keep", help="keep the runs' folders (scripts, traces, logs) here")
    args = parser.parse_args()

    with scratch_folder(args.keep) as folder:
        windows = [w for w in (window_title(args.pathfork, folder, run)
                               for run in range(args.runs)) if w]
        if windows:
            rss = median([w[0] for w in windows])
            driver = median([w[1] for w in windows])
            emit("RSS at the title, window", mib(rss), "MiB", "<= %d MiB" % TITLE_GOAL_MIB,
                 rss <= TITLE_GOAL_MIB * 1024,
                 "median of %d; %.1f MiB of it a GL driver's own code and data mappings "
                 "(LLVM, Mesa), %.1f MiB the rest" % (len(windows), mib(driver),
                                                      mib(rss - driver)))
        else:
            emit("RSS at the title, window", None, "MiB", "<= %d MiB" % TITLE_GOAL_MIB, False,
                 "the title never came up in a window")
        # The same window with GL forced: what GL on this display's driver would cost.
        forced = [w for w in (window_title(args.pathfork, folder, run, FORCED_GL)
                              for run in range(args.runs)) if w]
        if forced:
            rss = median([w[0] for w in forced])
            driver = median([w[1] for w in forced])
            emit("RSS at the title, window, GL forced (for comparison)", mib(rss), "MiB", "-",
                 True, "median of %d; PATHFORK_RENDERER=gpu; %.1f MiB of it the GL driver's "
                 "own code and data mappings" % (len(forced), mib(driver)))

        titles = []
        for run in range(args.runs):
            result = headless(args.pathfork, folder, "title-%d" % run, ["--scene", "title"],
                              ["until scene 10", "wait 600", "quit"], "scene")
            if result:
                titles.append(result[0]["last"])
        if titles:
            emit("RSS at the title, headless", mib(median(titles)), "MiB",
                 "<= %d MiB" % TITLE_GOAL_MIB, median(titles) <= TITLE_GOAL_MIB * 1024,
                 "median of %d" % len(titles))

        endings, home = read_rules()
        story = read_story()
        lines, every, planned = plan_walk(story, endings, home)
        result = headless(args.pathfork, folder, "walk", ["--scene", "play:start"], lines,
                          "quiz")
        if not result:
            emit("headless RSS over a walk of every page, last/first", None, "x",
                 "<= %.2f" % FLAT_GOAL,
                 False, "the walk did not run")
            return 1
        figures, trace, errors_path = result
        first, peak = figures["first"], figures["peak"]
        # The first pass ends at the mark; without one the whole run is the pass.
        first_pass_end = figures["marks"][0] if figures["marks"] else figures["last"]
        shown = pages_shown(trace)
        kept = textures_kept(errors_path)
        coverage = "%d of %d pages shown (%d planned in each of 2 passes)" % (
            len(shown & every), len(every), len(planned))
        grew = first_pass_end > first * FLAT_GOAL
        emit("headless RSS over a walk of every page, last/first",
             round(first_pass_end / first, 3), "x", "<= %.2f" % FLAT_GOAL, not grew,
             "%.1f -> %.1f MiB; %s%s" % (mib(first), mib(first_pass_end), coverage,
                                          growth_note(grew, kept)))
        emit("headless RSS over a second walk, last/first",
             round(figures["last"] / first_pass_end, 3), "x", "<= %.2f" % FLAT_GOAL,
             figures["last"] <= first_pass_end * FLAT_GOAL,
             "%.1f -> %.1f MiB, the same process walking every page once more" % (
                 mib(first_pass_end), mib(figures["last"])))
        emit("headless RSS over both walks, peak/first", round(peak / first, 3), "x",
             "<= %.2f" % FLAT_GOAL, peak <= first * FLAT_GOAL, "peak %.1f MiB" % mib(peak))
        if kept:
            emit("pictures the texture cache keeps after the walk", kept[0], "textures", "",
                 True, "%d KiB of them decoded" % kept[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
