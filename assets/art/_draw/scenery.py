"""Pieces of scenery shared by the bigger pictures (endings, thumbnails, share images):
skies, ground, buildings, towers, confetti. Coordinates are the caller's."""

import random

from kit import (BLUE, DEEP_BLUE, GROUND, INK, METAL, NIGHT, RED, ROAD, SKY, WHITE, WOOD,
                 YELLOW, PINK, GREEN, circle, ellipse, group, line, path, rect, sparkle, star)
import hero as H


def sky(x, y, w, h, top=SKY, bottom="#E9F7FF", gid="sky"):
    return ['<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, top, bottom),
            rect(x, y, w, h, "url(#%s)" % gid, lw=0)]


def cloud(cx, cy, s=1.0, fill=WHITE, lw=2.4):
    d = ("M{a} {b} Q{c} {d} {e} {f} Q{g} {h} {i} {j} Q{k} {l} {m} {n} Q{o} {p} {a} {b} Z".format(
        a=cx - 24 * s, b=cy + 8 * s, c=cx - 30 * s, d=cy - 6 * s, e=cx - 14 * s, f=cy - 6 * s,
        g=cx - 8 * s, h=cy - 20 * s, i=cx + 8 * s, j=cy - 10 * s, k=cx + 26 * s, l=cy - 12 * s,
        m=cx + 24 * s, n=cy + 8 * s, o=cx, p=cy + 12 * s))
    return path(d, fill, lw)


def ground(x, y, w, h, fill=GROUND, lw=3):
    return [rect(x - 4, y, w + 8, h + 4, fill, lw=lw)]


def hills(y, w, fill="#7CC45A", lw=3, amp=14, seed=1):
    rnd = random.Random(seed)
    pts = ["M-6 %d" % (y + 40)]
    x = -6
    while x < w + 6:
        nx = x + rnd.randint(50, 90)
        pts.append("Q%d %d %d %d" % ((x + nx) / 2, y - amp - rnd.randint(0, 10), nx, y))
        x = nx
    pts.append("L%d %d L-6 %d Z" % (w + 6, y + 400, y + 400))
    return path(" ".join(pts), fill, lw)


def building(x, y, w, h, fill="#F2E6D8", windows=True, lw=3, win="#9ED7F5", roof=None):
    out = [rect(x, y, w, h, fill, rx=3, lw=lw)]
    if roof:
        out.append(rect(x - 3, y - 6, w + 6, 8, roof, rx=2, lw=lw))
    if windows:
        cols = max(1, int((w - 8) // 14))
        gap = (w - cols * 9) / (cols + 1)
        yy = y + 8
        while yy + 10 < y + h - 6:
            for c in range(cols):
                out.append(rect(x + gap + c * (9 + gap), yy, 9, 10, win, rx=1.5, lw=1.6))
            yy += 17
    return out


def skyline(y, w, seed=3, far=True):
    rnd = random.Random(seed)
    out = []
    x = -4
    while x < w:
        bw = rnd.randint(26, 44)
        bh = rnd.randint(40, 90)
        out += building(x, y - bh, bw, bh + 10, "#D9ECF8" if far else "#F2E6D8",
                        windows=not far, lw=2 if far else 3, win="#BFE0F2")
        x += bw - 2
    return out


def tokyo_tower(cx, base_y, h, lw=3):
    top = base_y - h
    w = h * 0.32
    out = [path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        cx - w / 2, base_y, cx - 3, top + 8, cx + 3, top + 8, cx + w / 2, base_y), RED, lw)]
    for f in (0.35, 0.62, 0.82):
        yy = base_y - h * f
        half = w / 2 * (1 - f) + 3
        out.append(rect(cx - half - 4, yy - 4, 2 * half + 8, 8, WHITE, rx=2, lw=lw * 0.8))
    out.append(line("M%.1f %.1f L%.1f %.1f" % (cx, top + 8, cx, top - 8), lw))
    return out


def sky_tree(cx, base_y, h, lw=3):
    top = base_y - h
    out = [path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        cx - h * 0.08, base_y, cx - 2.5, top + 10, cx + 2.5, top + 10, cx + h * 0.08, base_y),
        "#E4EEF6", lw)]
    for f, wd in ((0.62, 0.09), (0.8, 0.06)):
        yy = base_y - h * f
        out.append(rect(cx - h * wd, yy - 5, h * wd * 2, 10, "#B9D4EA", rx=4, lw=lw * 0.8))
    out.append(line("M%.1f %.1f L%.1f %.1f" % (cx, top + 10, cx, top - 6), lw))
    return out


def confetti(x, y, w, h, n=26, seed=5):
    rnd = random.Random(seed)
    colours = [YELLOW, RED, BLUE, PINK, GREEN, WHITE]
    out = []
    for _ in range(n):
        cx, cy = x + rnd.random() * w, y + rnd.random() * h
        a = rnd.randint(0, 180)
        out.append(rect(cx, cy, 6, 3.5, rnd.choice(colours), rx=1, lw=1.2,
                        transform="rotate(%d %.1f %.1f)" % (a, cx, cy)))
    return out


def stars_field(x, y, w, h, n=18, seed=7):
    rnd = random.Random(seed)
    return [circle(x + rnd.random() * w, y + rnd.random() * h, rnd.choice((1, 1.4, 1.8)), WHITE,
                   0, fill_opacity=0.9) for _ in range(n)]


def figure(x, y, scale, design_lw=3, **kw):
    """The hero with his frame's top-left at (x, y) at the given scale, outlines kept at
    design_lw units whatever the scale."""
    shadow = kw.pop("shadow", True)
    flip = kw.pop("flip", False)
    rotate = kw.pop("rotate", 0)
    body = H.hero(lw=design_lw / scale, shadow=shadow, **kw)
    t = "translate(%.1f %.1f) scale(%.3f)" % (x, y, scale)
    if rotate:
        t += " rotate(%s 60 75)" % rotate
    if flip:
        t += " translate(120 0) scale(-1 1)"
    return group(body, transform=t)


def person(x, y, scale, shirt, hair="#2B2B2B", face="normal", skin="#FFD7B0", extra=(), lw=3,
           hat=None):
    """Another person: the same recipe as the hero with their own colours (STYLE.md)."""
    s = scale
    k = lw / s
    body = [ellipse(60, 147, 30, 4, INK, 0, fill_opacity=0.18),
            rect(46, 120, 12, 20, "#3D3D4F", rx=5, lw=k), rect(62, 120, 12, 20, "#3D3D4F", rx=5, lw=k),
            ellipse(51, 142, 9, 5, INK, 0), ellipse(69, 142, 9, 5, INK, 0),
            rect(38, 86, 44, 40, shirt, rx=12, lw=k),
            circle(60, 50, 40, skin, k),
            path("M22 46 C20 18 42 8 60 9 C80 8 100 20 98 46 C88 30 72 28 60 30 C48 28 32 32 22 46 Z",
                 hair, k)]
    if face == "normal":
        body += [circle(47, 54, 4, INK, 0), circle(71, 54, 4, INK, 0),
                 line("M53 70 Q59 75 65 70", 2.2)]
    elif face == "angry":
        body += [circle(47, 56, 4, INK, 0), circle(71, 56, 4, INK, 0),
                 line("M38 44 L52 50 M82 44 L66 50", 3), line("M52 74 Q59 69 66 74", 2.4)]
    elif face == "smile":
        body += [line("M41 56 Q47 49 53 56 M65 56 Q71 49 77 56", 2.6),
                 path("M50 68 Q59 80 68 68 Z", "#E86A6A", 2)]
    if hat:
        body.append(hat)
    body += list(extra)
    return group(body, transform="translate(%.1f %.1f) scale(%.3f)" % (x, y, s))


def police_cap():
    return group([path("M24 30 Q60 0 96 30 L96 36 L24 36 Z", "#2F4B7C", 3),
                  rect(20, 32, 80, 8, "#1F3358", rx=3, lw=3), star(60, 22, 5, YELLOW, 1.5)])


def sun(cx, cy, r):
    out = []
    for i in range(12):
        out.append(line("M%.1f %.1f L%.1f %.1f" % (cx, cy - r - 5, cx, cy - r - 12), 3, "#FFB627",
                        transform="rotate(%d %.1f %.1f)" % (i * 30, cx, cy)))
    out.append(circle(cx, cy, r, YELLOW))
    return out
