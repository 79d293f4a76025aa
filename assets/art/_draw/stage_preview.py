"""Preview of the play stage as a page script lays it out, for judging a prop's size and
place next to the hero before the game can show it:

stage_preview.py OUT.png [--bg play_bg_home.svg] [--zoom 2] SPRITE...

SPRITE is file.svg@x,dy[,scale[,degrees]] in the page scripts' terms: x across the 320-wide
screen, dy the height above the screen's middle (H/2), the sprite's centre placed there.
"hero" stands for chara_1.svg at the stand position (240, +80). The stage picture spans
dy -10..+230; the frame's window shows dy -2..+226 of it, drawn here as a dashed box."""

import argparse
import base64
import os
import re
import subprocess
import tempfile

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGE_W, STAGE_H = 320, 240
STAGE_TOP_DY = 230  # stage picture centred at H/2 + 110, 240 tall


def size_of(svg_path):
    with open(svg_path, encoding="utf-8") as f:
        head = f.read(3000)
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def raster(svg_path, zoom):
    return base64.b64encode(subprocess.run(["rsvg-convert", "-z", str(zoom), svg_path],
                                           check=True, capture_output=True).stdout).decode()


def parse(item):
    if item == "hero":
        item = "chara_1.svg@240,80"
    name, _, where = item.partition("@")
    nums = [float(v) for v in where.split(",")]
    x, dy = nums[0], nums[1]
    scale = nums[2] if len(nums) > 2 else 1.0
    angle = nums[3] if len(nums) > 3 else 0.0
    path = name if os.path.isabs(name) or os.path.exists(name) else os.path.join(ART, name)
    return path, x, dy, scale, angle


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("sprites", nargs="*")
    p.add_argument("--bg")
    p.add_argument("--zoom", type=float, default=2)
    a = p.parse_intermixed_args()
    z = a.zoom
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d" viewBox="0 0 %d %d"><rect width="100%%" height="100%%" '
             'fill="#E8E8E8"/>' % (STAGE_W * z, STAGE_H * z, STAGE_W, STAGE_H)]
    if a.bg:
        bg = a.bg if os.path.exists(a.bg) else os.path.join(ART, a.bg)
        parts.append('<image x="0" y="0" width="%d" height="%d" xlink:href="data:image/png;base64,'
                     '%s"/>' % (STAGE_W, STAGE_H, raster(bg, z)))
    for item in a.sprites:
        path, x, dy, scale, angle = parse(item)
        w, h = size_of(path)
        sy = STAGE_TOP_DY - dy
        parts.append('<g transform="translate(%.1f %.1f) rotate(%.1f) scale(%.3f)"><image x="%.1f" '
                     'y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                     '</g>' % (x, sy, angle, scale, -w / 2, -h / 2, w, h,
                               raster(path, z * max(scale, 0.25))))
    # The frame's window over the stage: everything outside is covered in the game.
    parts.append('<rect x="6" y="%d" width="308" height="228" fill="none" stroke="#D0306A" '
                 'stroke-width="0.8" stroke-dasharray="4 3"/>' % (STAGE_TOP_DY - 226))
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("".join(parts))
        sheet = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", a.out, sheet], check=True)
    finally:
        os.unlink(sheet)


if __name__ == "__main__":
    main()
