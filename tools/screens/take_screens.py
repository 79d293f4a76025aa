#!/usr/bin/env python3
"""Screenshots of every screen and of a dozen play pages, taken with the headless game at
both window heights, and a contact sheet of them (docs/screens_<height>.png).

    tools/screens/take_screens.py build/launch/pathfork docs [--keep DIR]

page_sheets.py beside it shoots every story page instead, at the moment of its text, to hold
each stage beside its text.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "atlas"))
import png_io  # noqa: E402

# (name, --scene, script before the screenshot)
SHOTS = [
    ("splash", "splash", "wait 0.5"),
    ("title", "title", "wait 1.5"),
    ("prologue", "init", "wait 2.5"),
    ("contents", "mokuji", "wait 1.5"),
    ("start_opening", "play:start", "wait 1.5"),
    ("start_page0", "play:start", "until quiz 10\nwait 0.2"),
    ("start_dressed", "play:start", "until quiz 10\noption A\nuntil quiz 5\noption A\nuntil quiz 5\nwait 0.1"),
    ("start_blast", "play:start", "until quiz 10\noption B\nuntil quiz 5\noption B\nuntil quiz 5\nwait 0.3"),
    ("shibuya", "play:shibuya", "until quiz 10\nwait 0.2"),
    ("shibuya_next", "play:shibuya", "until quiz 10\noption A\nuntil quiz 5\nwait 0.2"),
    ("shinjuku", "play:shinjuku", "until quiz 10\noption A\nuntil quiz 5\nwait 0.2"),
    ("tokyo", "play:tokyo", "until quiz 10\noption B\nuntil quiz 5\nwait 0.2"),
    ("tokyo_tower", "play:tokyo_tower", "until quiz 10\noption A\nuntil quiz 5\nwait 0.2"),
    ("asakusa", "play:asakusa", "until quiz 10\nwait 0.2"),
    ("sky_tree", "play:sky_tree", "until quiz 10\noption A\nuntil quiz 5\nwait 0.2"),
    ("yokohama", "play:yokohama", "until quiz 10\noption B\nuntil quiz 5\nwait 0.2"),
    ("gameover_result", "gameover", "wait 2.5"),
    ("fin_result", "fin", "wait 2.5"),
    ("ending_picture", "ending:3", "wait 6"),
    ("ending_staff_roll", "ending:3", "wait 24"),
    ("ending_final", "ending:3", "wait 58"),
    ("true_end", "trueend", "wait 1.5"),
]


def shoot(pathfork, height, out_dir, data_dir):
    taken = []
    for name, scene, script in SHOTS:
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(script + "\nscreenshot %s\nquit\n" % name)
            script_path = f.name
        try:
            subprocess.run([pathfork, "--headless", "--scene", scene, "--input", script_path,
                            "--screenshots", out_dir, "--data-dir", data_dir, "--height",
                            str(height), "--max-time", "120"],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.unlink(script_path)
        taken.append(os.path.join(out_dir, name + ".png"))
    return taken


def halve(image):
    """Box filter to half size: a 640-pixel-wide shot becomes 320."""
    w, h = image.width // 2, image.height // 2
    out = png_io.Image.blank(w, h)
    src, dst, stride = image.pixels, out.pixels, image.width * 4
    for y in range(h):
        for x in range(w):
            i = (2 * y) * stride + 8 * x
            for c in range(4):
                dst[(y * w + x) * 4 + c] = (src[i + c] + src[i + 4 + c] + src[i + stride + c] +
                                            src[i + stride + 4 + c]) // 4
    return out


def contact_sheet(paths, columns, target):
    images = [halve(png_io.read_rgba(p)) for p in paths]
    cell_w, cell_h, gap = images[0].width, images[0].height, 8
    rows = (len(images) + columns - 1) // columns
    sheet = png_io.Image(columns * (cell_w + gap) + gap, rows * (cell_h + gap) + gap,
                         bytearray(b"\x2e\x3a\x66\xff" * ((columns * (cell_w + gap) + gap) *
                                                         (rows * (cell_h + gap) + gap))))
    for n, image in enumerate(images):
        sheet.blit(image, gap + (n % columns) * (cell_w + gap), gap + (n // columns) * (cell_h + gap))
    with open(target, "wb") as f:
        f.write(png_io.encode_rgba(sheet))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pathfork, docs = sys.argv[1], sys.argv[2]
    keep = sys.argv[sys.argv.index("--keep") + 1] if "--keep" in sys.argv else None
    for height in (568, 480):
        out_dir = os.path.join(keep, str(height)) if keep else tempfile.mkdtemp()
        os.makedirs(out_dir, exist_ok=True)
        data_dir = tempfile.mkdtemp()
        paths = shoot(pathfork, height, out_dir, data_dir)
        contact_sheet(paths, 6, os.path.join(docs, "screens_%d.png" % height))
        print("wrote %s" % os.path.join(docs, "screens_%d.png" % height))


if __name__ == "__main__":
    main()
