#!/usr/bin/env python3
"""Contact sheets of every story page at the moment its text appears, to hold each stage
beside its text. Run by hand after a build; not part of the tests.

    tools/screens/page_sheets.py build/launch/pathfork OUT_DIR [--story DIR]
        [--situation NAME ...] [--after SECONDS] [--height 568|480] [--columns N]
        [--rows N] [--jobs N] [--keep DIR]

Every page is shot once for each page of its situation that leads to it (the props and the
hero's place often come from the page before), reached by the shortest way from the
situation's first page; the first page is also shot as the opening. With --after, each page
is shot a second time that many seconds later. The endings are shot with their text
scrolling over their picture. Writes OUT_DIR/pages_<situation>_<n>.png (a cell's label:
"page <- the page before") and OUT_DIR/pages_endings.png, and prints the list of cells.
"""

import argparse
import base64
import collections
import concurrent.futures
import os
import plistlib
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SITUATIONS = ["start", "tachikawa", "shinjuku", "shibuya", "daikanyama", "yokohama", "tokyo",
              "tokyo_tower", "asakusa", "sky_tree"]
ENDINGS = ["soccer", "italy", "idol", "robot", "home", "fight", "bodybuilder", "heiwa"]
# The screenshot is taken at twice the design size; a cell shows the stage's window and the
# text panel, design y 50..515 from the top of the tall screen, at the design size (a short
# screen shows the tall one's middle 480).
CROP_TOP, CROP_HEIGHT, WIDTH = 50, 465, 320
LABEL_H = 18
ENDING_TEXT_SECONDS = 6.0  # the ending text is half-way up its window then
UNTIL_SECONDS = 20  # the longest staging before a page's text is well under this


def read_situation(story_dir, situation):
    with open(os.path.join(story_dir, situation + ".plist"), "rb") as f:
        return plistlib.load(f)


def links(pages, situation):
    """(page, option letter, next page) within the situation, for pages that offer options."""
    for number, page in enumerate(pages):
        if int(page.get("status", 0)) != 0:
            continue
        for option, letter in ((0, "A"), (1, "B")):
            if page.get("option_place_%d" % option) == situation:
                yield number, letter, int(page.get("option_next_%d" % option, 0))


def shortest_ways(pages, situation):
    """For every page reached from page 0: the option letters of the shortest way there."""
    out = collections.defaultdict(list)
    for page, letter, target in links(pages, situation):
        out[page].append((letter, target))
    ways = {0: []}
    queue = collections.deque([0])
    while queue:
        page = queue.popleft()
        for letter, target in out[page]:
            if target not in ways and 0 <= target < len(pages):
                ways[target] = ways[page] + [(letter, target)]
                queue.append(target)
    return ways


def plan_shots(pages, situation):
    """The shots (page, page before or None) and a few runs that take them all (the longest
    ways first, each taken only if it adds a shot): a run is a list of (letter, page) steps
    from page 0 and takes a shot at every page on its way."""
    ways = shortest_ways(pages, situation)
    wanted = [(0, None)]
    candidates = [[]]
    for page, letter, target in links(pages, situation):
        if page in ways and 0 <= target < len(pages):
            wanted.append((target, page))
            candidates.append(ways[page] + [(letter, target)])
    candidates.sort(key=len, reverse=True)
    covered, runs = set(), []
    for steps in candidates:
        shots = {(0, None)}
        before = 0
        for _, page in steps:
            shots.add((page, before))
            before = page
        if not shots <= covered:
            runs.append(steps)
            covered |= shots
    return sorted(set(wanted), key=lambda shot: (shot[0], -1 if shot[1] is None else shot[1])), runs


def shot_name(situation, page, before, later=False):
    base = "%s_%d" % (situation, page) if before is None else "%s_%d_from_%d" % (
        situation, page, before)
    return base + ("_later" if later else "")


def run_game(pathfork, scene, script, out_dir, height):
    data_dir = tempfile.mkdtemp(prefix="pathfork-data-")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    try:
        subprocess.run([pathfork, "--headless", "--scene", scene, "--input", path,
                        "--screenshots", out_dir, "--data-dir", data_dir, "--height",
                        str(height), "--max-time", "600"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(path)


def page_script(situation, steps, after):
    lines = []
    before, page = None, 0
    for step in [None] + steps:
        if step is not None:
            lines.append("option %s" % step[0])
            before, page = page, step[1]
        lines.append("until quiz %d" % UNTIL_SECONDS)
        lines.append("screenshot %s" % shot_name(situation, page, before))
        if after > 0:
            lines.append("wait %g" % after)
            lines.append("screenshot %s" % shot_name(situation, page, before, later=True))
    return "\n".join(lines + ["quit", ""])


def cell_svg(png_path, x, y, label, screen_height):
    with open(png_path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    top = CROP_TOP - (568 - screen_height) // 2
    # The shot is 2x; the nested viewport crops it to the stage and the text panel.
    return ('<text x="%d" y="%d" font-family="Noto Sans CJK SC" font-weight="bold" '
            'font-size="13" fill="#FFFFFF">%s</text>'
            '<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 %d %d %d">'
            '<image width="%d" height="%d" xlink:href="data:image/png;base64,%s"/></svg>'
            % (x + 2, y + 13, label, x, y + LABEL_H, WIDTH, CROP_HEIGHT, top * 2, WIDTH * 2,
               CROP_HEIGHT * 2, WIDTH * 2, screen_height * 2, data))


def write_sheet(cells, columns, target, screen_height):
    gap = 8
    cell_h = LABEL_H + CROP_HEIGHT
    rows = (len(cells) + columns - 1) // columns
    width = columns * (WIDTH + gap) + gap
    height = rows * (cell_h + gap) + gap
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
             ' width="%d" height="%d"><rect width="100%%" height="100%%" fill="#2E3A66"/>'
             % (width, height)]
    for n, (path, label) in enumerate(cells):
        x = gap + (n % columns) * (WIDTH + gap)
        y = gap + (n // columns) * (cell_h + gap)
        if os.path.exists(path):
            parts.append(cell_svg(path, x, y, label, screen_height))
        else:
            parts.append('<text x="%d" y="%d" font-size="13" fill="#EC4B3F">%s: no shot</text>'
                         % (x + 2, y + 13, label))
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("".join(parts))
        svg = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", target, svg], check=True)
    finally:
        os.unlink(svg)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("pathfork")
    p.add_argument("out_dir")
    p.add_argument("--story", default=os.path.join(ROOT, "assets", "story"))
    p.add_argument("--situation", action="append", help="only these (and no endings)")
    p.add_argument("--after", type=float, default=0.0)
    p.add_argument("--height", type=int, default=568, choices=(568, 480))
    p.add_argument("--columns", type=int, default=5)
    p.add_argument("--rows", type=int, default=2, help="rows of cells in one sheet")
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--keep", help="keep the screenshots in this folder")
    a = p.parse_args()
    os.makedirs(a.out_dir, exist_ok=True)
    shots_dir = a.keep or tempfile.mkdtemp(prefix="pathfork-pages-")
    os.makedirs(shots_dir, exist_ok=True)

    situations = a.situation or SITUATIONS
    jobs, sheets = [], []
    for situation in situations:
        pages = read_situation(a.story, situation)
        wanted, runs = plan_shots(pages, situation)
        for steps in runs:
            jobs.append(("play:" + situation, page_script(situation, steps, a.after)))
        cells = []
        for page, before in wanted:
            label = "%s %d" % (situation, page) + ("" if before is None else " \u2190 %d" % before)
            cells.append((os.path.join(shots_dir, shot_name(situation, page, before) + ".png"),
                          label))
            if a.after > 0:
                cells.append((os.path.join(shots_dir, shot_name(situation, page, before, True) +
                                           ".png"), label + " +%gs" % a.after))
        sheets.append((situation, cells))
    if not a.situation:
        cells = []
        for n, name in enumerate(ENDINGS):
            shot = "ending_%d" % n
            jobs.append(("ending:%d" % n, "wait %g\nscreenshot %s\nquit\n" %
                         (ENDING_TEXT_SECONDS, shot)))
            cells.append((os.path.join(shots_dir, shot + ".png"), "ending %d %s" % (n, name)))
        sheets.append(("endings", cells))

    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(run_game, a.pathfork, scene, script, shots_dir, a.height)
                   for scene, script in jobs]
        for future in futures:
            future.result()

    per_sheet = a.columns * a.rows
    for name, cells in sheets:
        if name == "endings":
            target = os.path.join(a.out_dir, "pages_endings.png")
            write_sheet(cells, 4, target, a.height)
            print("%s: %s" % (target, ", ".join(label for _, label in cells)))
            continue
        for n in range(0, len(cells), per_sheet):
            target = os.path.join(a.out_dir, "pages_%s_%d.png" % (name, n // per_sheet))
            write_sheet(cells[n:n + per_sheet], a.columns, target, a.height)
            print("%s: %s" % (target, ", ".join(label for _, label in cells[n:n + per_sheet])))
    print("%d runs, shots in %s" % (len(jobs), shots_dir))


if __name__ == "__main__":
    sys.exit(main())
