"""Pieces of the stage pictures play_bg_<place> (320 x 240, STYLE.md "Places"): skies,
ground bands, near and far buildings, trees, lanterns and room parts. Every picture keeps
the hero's patch (x 180..300, y 70..225) calm: big plain shapes only, no small detail, so
that he and the props read on top of it. His feet stand at about y 221."""

from kit import (INK, WHITE, circle, ellipse, line, path, rect, shade)
import scenery as S

W, H = 320, 240
FLOOR = 208          # where the ground band or the floor starts behind the hero's feet
HERO_PATCH = (180, 70, 300, 225)
LEAF = "#5DBB63"
LEAF_DARK = "#3F9A4C"
TRUNK = "#A86B34"
FAR = "#F4FAFF"      # far buildings: white at 0.6 over the sky takes the sky's tint


def sky(top, bottom, gid="sky"):
    """The picture's one gradient, full bleed."""
    return S.sky(-2, -2, W + 4, H + 4, top, bottom, gid)


def flat(fill):
    return rect(-2, -2, W + 4, H + 4, fill, lw=0)


def ground(y, fill, lw=3):
    """A band from y to the bottom, bleeding past both sides."""
    return rect(-6, y, W + 12, H - y + 8, fill, lw=lw)


def far_block(x, bottom, w, h, rx=4, windows=True, fill=FAR):
    """A distant building: pale over the sky, 2-unit outline, a faint window grid."""
    out = [rect(x, bottom - h, w, h + 4, fill, rx=rx, lw=2, fill_opacity=0.6)]
    if windows:
        cols = max(1, int((w - 6) // 10))
        gap = (w - cols * 5) / (cols + 1)
        y = bottom - h + 8
        while y + 6 < bottom - 4:
            for c in range(cols):
                out.append(rect(x + gap + c * (5 + gap), y, 5, 6, "#9CC3DE", lw=0,
                                fill_opacity=0.55))
            y += 12
    return out


def block(x, bottom, w, h, fill, win="#9ED7F5", rx=4, roof=None, cols=None, rows_from=8,
          lw=3):
    """A near building with a window grid (2-unit window outlines)."""
    out = [rect(x, bottom - h, w, h + 4, fill, rx=rx, lw=lw)]
    if roof:
        out.append(rect(x - 3, bottom - h - 6, w + 6, 9, roof, rx=2, lw=lw))
    cols = cols or max(1, int((w - 8) // 15))
    gap = (w - cols * 9) / (cols + 1)
    y = bottom - h + rows_from
    while y + 11 < bottom - 6:
        for c in range(cols):
            out.append(rect(x + gap + c * (9 + gap), y, 9, 11, win, rx=1.5, lw=2))
        y += 18
    out.append(shade("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        x + w - 7, bottom - h + 2, x + w - 1.5, bottom - h + 2, x + w - 1.5, bottom + 2,
        x + w - 7, bottom + 2)))
    return out


def tree(x, base, r, leaf=LEAF):
    """A round street tree: trunk and a crown of three circles."""
    return [rect(x - 4, base - r * 1.2, 8, r * 1.2 + 2, TRUNK, rx=2, lw=2.5),
            circle(x - r * 0.55, base - r * 1.35, r * 0.72, leaf, 2.5),
            circle(x + r * 0.55, base - r * 1.3, r * 0.7, leaf, 2.5),
            circle(x, base - r * 1.85, r * 0.8, leaf, 2.5),
            circle(x + r * 0.72, base - r * 1.18, r * 0.36, INK, 0, fill_opacity=0.18)]


def lantern(cx, cy, w, h, fill, band=INK, lw=2.5):
    """A paper lantern: a fat rounded body with dark caps top and bottom."""
    return [line("M%.1f %.1f L%.1f %.1f" % (cx, cy - h / 2 - 8, cx, cy - h / 2), 2),
            rect(cx - w / 2, cy - h / 2, w, h, fill, rx=min(w, h) * 0.45, lw=lw),
            rect(cx - w * 0.32, cy - h / 2 - 3, w * 0.64, 5, band, rx=1.5, lw=0),
            rect(cx - w * 0.32, cy + h / 2 - 2, w * 0.64, 5, band, rx=1.5, lw=0),
            shade("M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (cx + w * 0.15, cy - h / 2 + 2,
                                                         cx + w / 2 + 2, cy, cx + w * 0.15,
                                                         cy + h / 2 - 2))]


def cloud(cx, cy, s=1.0):
    return S.cloud(cx, cy, s)


def sun(cx, cy, r):
    return S.sun(cx, cy, r)


def window(x, y, w, h, glass, frame=WHITE, bars=True, lw=3):
    """A room window: frame, glass, a cross bar."""
    out = [rect(x - 4, y - 4, w + 8, h + 8, frame, rx=3, lw=lw),
           rect(x, y, w, h, glass, rx=1.5, lw=2)]
    if bars:
        out.append(line("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
            x + w / 2, y, x + w / 2, y + h, x, y + h / 2, x + w, y + h / 2), 2.5))
    return out


def floorboards(y, fill, seam, step=26):
    """A wooden floor from y down, its seams running in gentle perspective."""
    out = [ground(y, fill)]
    for i in range(-6, 18):
        x = i * step
        out.append(line("M%.1f %.1f L%.1f %.1f" % (x + (i - 6) * 1.5 + 8, y + 2,
                                                   x + (i - 6) * 6, H + 4), 1.6, seam))
    return out


def skirting(y, fill):
    return rect(-4, y - 6, W + 8, 8, fill, lw=2.5)


def crowd_heads(y, xs, colours, r=7, lw=2):
    """A row of distant heads and shoulders (audiences, passers-by), far-line weight."""
    out = []
    for i, x in enumerate(xs):
        c = colours[i % len(colours)]
        out += [rect(x - r * 1.1, y, r * 2.2, r * 1.6, c, rx=r * 0.6, lw=lw),
                circle(x, y - r * 0.4, r, "#FFDDBF", lw)]
    return out


def stripes(x0, y0, x1, y1, n, fill, width, lw=2):
    """Road markings: n parallelograms between two lines (a zebra crossing)."""
    out = []
    for i in range(n):
        t = i / float(n)
        xa = x0 + (x1 - x0) * t
        xb = x0 + (x1 - x0) * (t + 0.5 / n)
        out.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
            xa, y0, xb, y0, xb + width, y1, xa + width * 0.6, y1), fill, lw))
    return out


def ground_shadow_strip(y):
    return ellipse(W / 2, y, W * 0.6, 3, INK, 0, fill_opacity=0.1)
