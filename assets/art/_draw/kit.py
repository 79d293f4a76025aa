"""Drawing kit for the game's pictures: the palette of STYLE.md, outlined shapes and the
SVG file frame. The SVG files in assets/art/ are the build's sources; these scripts are
how they were drawn, so a change of style is made here and the pictures re-drawn with
`python3 assets/art/_draw/draw_all.py`."""

import os

ART_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

INK = "#3B2A20"
SKIN = "#FFDDBF"
TAN = "#E9B48A"
CHEEK = "#FF9C8A"
HAIR = "#4A3426"
SHIRT = "#FF8A3D"
DENIM = "#4F6D96"
BLUE = "#22A4FF"
DEEP_BLUE = "#1C7FD0"
SKY = "#BDE8FF"
GROUND = "#9ED36A"
ROAD = "#D8D2C4"
WOOD = "#C98B52"
METAL = "#B7C3CE"
YELLOW = "#FFD23F"
RED = "#EC4B3F"
WHITE = "#FFFFFF"
NIGHT = "#2E3A66"
CREAM = "#FFF6E6"
NAVY = "#2F4B7C"
PINK = "#FF7FB6"
GREEN = "#3FAE5A"
PALE_BLUE = "#CFE6FF"
SHADOW_OPACITY = 0.18
FONT = "Noto Sans CJK SC"

LW = 3  # outline width in design units


def _fmt(value):
    if isinstance(value, float):
        text = ("%.2f" % value).rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(value)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        parts.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), _fmt(value)))
    return " ".join(parts)


def outlined(fill, lw=LW, stroke=INK):
    return dict(fill=fill, stroke=stroke, stroke_width=lw, stroke_linejoin="round",
                stroke_linecap="round")


def circle(cx, cy, r, fill, lw=LW, stroke=INK, **extra):
    style = outlined(fill, lw, stroke) if lw else dict(fill=fill)
    style.update(extra)
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **style)


def ellipse(cx, cy, rx, ry, fill, lw=LW, stroke=INK, **extra):
    style = outlined(fill, lw, stroke) if lw else dict(fill=fill)
    style.update(extra)
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style)


def rect(x, y, w, h, fill, rx=0, lw=LW, stroke=INK, **extra):
    style = outlined(fill, lw, stroke) if lw else dict(fill=fill)
    style.update(extra)
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx or None, **style)


def path(d, fill="none", lw=LW, stroke=INK, **extra):
    style = outlined(fill, lw, stroke) if lw else dict(fill=fill)
    style.update(extra)
    return '<path d="%s" %s/>' % (d, attrs(**style))


def line(d, lw=2, stroke=INK, **extra):
    """An open stroke (details, folds, motion lines)."""
    return path(d, "none", lw, stroke, **extra)


def limb(points, colour, width, lw=LW):
    """A thick rounded limb with an ink outline: an ink stroke under a colour stroke."""
    d = "M" + " L".join("%s %s" % (_fmt(x), _fmt(y)) for x, y in points)
    return (path(d, "none", width + 2 * lw, INK) + path(d, "none", width, colour))


def shade(d, opacity=SHADOW_OPACITY):
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (d, INK, _fmt(opacity))


def ground_shadow(cx, cy, rx, ry=4):
    return '<ellipse %s/>' % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=INK,
                                    fill_opacity=SHADOW_OPACITY)


def text(x, y, words, size, fill=WHITE, lw=LW, anchor="middle", stroke=INK, weight="bold",
         spacing=None, **extra):
    escaped = words.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    style = dict(font_family=FONT, font_weight=weight, font_size=size, text_anchor=anchor,
                 fill=fill, letter_spacing=spacing)
    if lw:
        style.update(stroke=stroke, stroke_width=lw, stroke_linejoin="round",
                     paint_order="stroke")
    style.update(extra)
    return "<text %s>%s</text>" % (attrs(x=x, y=y, **style), escaped)


def flatten(items):
    if isinstance(items, str):
        return items
    return "".join(flatten(item) for item in items)


def group(items, transform=None, **extra):
    body = flatten(items)
    return "<g %s>%s</g>" % (attrs(transform=transform, **extra), body)


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    import math
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        out.append("%s,%s" % (_fmt(cx + r * math.cos(a)), _fmt(cy + r * math.sin(a))))
    return " ".join(out)


def star(cx, cy, outer, fill=YELLOW, lw=LW, inner_ratio=0.48, turn=-90.0):
    pts = star_points(cx, cy, outer, outer * inner_ratio, 5, turn)
    style = outlined(fill, lw) if lw else dict(fill=fill)
    return "<polygon %s/>" % attrs(points=pts, **style)


def sparkle(cx, cy, r, fill=YELLOW, lw=2):
    """Four-pointed twinkle."""
    k = r * 0.28
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(
        _fmt(v) for v in (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
                          cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r)))
    return path(d, fill, lw)


def heart(cx, cy, s, fill=RED, lw=2):
    d = ("M{0} {1} C{2} {3} {4} {5} {0} {6} C{7} {5} {8} {3} {0} {1} Z".format(
        _fmt(cx), _fmt(cy + s * 0.9), _fmt(cx - s * 1.2), _fmt(cy + s * 0.1),
        _fmt(cx - s * 0.9), _fmt(cy - s * 0.9), _fmt(cy - s * 0.25),
        _fmt(cx + s * 0.9), _fmt(cx + s * 1.2)))
    return path(d, fill, lw)


def sweat(cx, cy, s=1.0):
    d = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % tuple(_fmt(v) for v in (
        cx, cy - 7 * s, cx + 1 * s, cy - 3 * s, cx + 3.5 * s, cy, 3.6 * s, 3.6 * s,
        cx - 3.5 * s, cy, cx - 1 * s, cy - 3 * s, cx, cy - 7 * s))
    return path(d, "#9FD8FF", 2 * s if s < 1 else 2)


STYLE_NOTE = "Drawn in the style of assets/art/STYLE.md"


def svg(width, height, body, note=None):
    header = '<?xml version="1.0" encoding="UTF-8"?>\n'
    comment = "<!-- %s. Source of the picture; drawn by %s. -->\n" % (
        STYLE_NOTE, note or "assets/art/_draw")
    return (header + comment + '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
            'viewBox="0 0 %s %s">\n%s\n</svg>\n' % (_fmt(width), _fmt(height), _fmt(width),
                                                   _fmt(height), body))


def write(name, width, height, body, note=None, folder=None):
    target = os.path.join(folder or ART_DIR, name + ".svg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write(svg(width, height, body if isinstance(body, str) else
                    "\n".join(flatten(item) for item in body), note))
    return target
