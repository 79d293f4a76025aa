"""Contact sheet of pictures for looking at them side by side:
contact_sheet.py OUT.png [--cell 130] [--columns 6] [--zoom 1] [--bg #DDDDDD] SVG...
Each picture is scaled into a square cell and labelled with its name."""

import argparse
import base64
import os
import subprocess
import tempfile


def size_of(svg_path):
    import re
    with open(svg_path, encoding="utf-8") as f:
        head = f.read(2000)
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("svgs", nargs="+")
    p.add_argument("--cell", type=float, default=130)
    p.add_argument("--columns", type=int, default=6)
    p.add_argument("--zoom", type=float, default=1)
    p.add_argument("--bg", default="#DDDDDD")
    a = p.parse_args()
    cell, label = a.cell, 12
    rows = (len(a.svgs) + a.columns - 1) // a.columns
    width, height = cell * a.columns, (cell + label) * rows
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d"><rect width="100%%" height="100%%" fill="%s"/>'
             % (width, height, a.bg)]
    for i, svg in enumerate(a.svgs):
        w, h = size_of(svg)
        s = min((cell - 6) / w, (cell - 6) / h)
        x = (i % a.columns) * cell + (cell - w * s) / 2
        y = (i // a.columns) * (cell + label) + (cell - h * s) / 2
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" '
                     'stroke="#999" stroke-width="0.5"/>' % (x, y, w * s, h * s))
        png = subprocess.run(["rsvg-convert", "-z", str(2 * a.zoom * s), svg], check=True,
                             capture_output=True).stdout
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" '
                     'xlink:href="data:image/png;base64,%s"/>'
                     % (x, y, w * s, h * s, base64.b64encode(png).decode("ascii")))
        parts.append('<text x="%.1f" y="%.1f" font-size="9" font-family="Noto Sans CJK SC" '
                     'text-anchor="middle">%s</text>' % ((i % a.columns) * cell + cell / 2,
                                                        (i // a.columns) * (cell + label) + cell + 8,
                                                        os.path.basename(svg)[:-4]))
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("".join(parts))
        sheet = f.name
    try:
        subprocess.run(["rsvg-convert", "-z", str(a.zoom), "-o", a.out, sheet], check=True)
    finally:
        os.unlink(sheet)


if __name__ == "__main__":
    main()
