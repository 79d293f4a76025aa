"""Small props of batch A: things that fly, fall or change hands. Each is drawn with the
outline that comes out as 3 units at the scale its page shows it (3 / scale), so a coffee
cup thrown at half size is drawn with 6-unit lines."""

import math

from kit import (BLUE, INK, METAL, NIGHT, RED, WHITE, YELLOW, circle, ellipse, group, line, path,
                 rect, shade, write)

ORANGE = "#FF9B3D"   # the middle of a blast, between the red rim and the yellow core
COFFEE = "#8A5A3C"
SLEEVE = "#C98B52"
GOLD_LINE = "#C9A227"


def ball():
    """Shibuya: the football, unscaled at the hero's feet, half size in the keeper's hands."""
    clip = '<clipPath id="ball"><circle cx="22" cy="22" r="18"/></clipPath>'
    patches = [path("M22 15 L28.7 19.8 L26.1 27.7 L17.9 27.7 L15.3 19.8 Z", INK, 0)]
    for a in range(-90, 270, 72):
        r = math.radians(a)
        cx, cy = 22 + 19 * math.cos(r), 22 + 19 * math.sin(r)
        patches.append(circle(round(cx, 1), round(cy, 1), 6.5, INK, 0))
        patches.append(line("M%.1f %.1f L%.1f %.1f" % (22 + 8 * math.cos(r), 22 + 8 * math.sin(r),
                                                       cx, cy), 2))
    return [circle(22, 22, 18, WHITE, 0), clip, group(patches, clip_path="url(#ball)"),
            shade("M36 14 A18 18 0 0 1 14 38 A16 16 0 0 0 36 14 Z"),
            circle(22, 22, 18, "none", 3), circle(14, 13, 2.6, WHITE, 0)]


def _burst(cx, cy, radii, turn=0.0):
    """An uneven star: one radius per point, alternating with the inner radius that follows
    it, so the blast looks torn rather than drawn with a compass."""
    pts = []
    n = len(radii) // 2
    for i, r in enumerate(radii):
        a = math.radians(turn + i * 180.0 / n)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def _puff(cx, cy, r, bumps, fill, lw=0):
    """A cloud of `bumps` round lobes on a circle of radius r."""
    out = [circle(cx, cy, r, fill, 0)]
    for i in range(bumps):
        a = math.radians(i * 360.0 / bumps + 15)
        out.append(circle(round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1),
                          round(r * 0.42, 1), fill, lw))
    return out


def bomb_0():
    """The blast that swells to 20 times its size over the stage and stays there under the
    page text. Scaled 20 times, the part within 14 units of the middle is what the stage
    window shows (the pages put the blast 80 left of the stage's middle or 8 right of it),
    so everything there is clean bright colour; the torn red rim with the only outline
    starts outside it."""
    rim = _burst(20, 20, (19.5, 14.5, 17.5, 15, 19, 14.5, 18, 15, 19.5, 14.5, 17, 15, 19, 14.5,
                          18, 15, 19.5, 14.5, 17.5, 15, 18.5, 14.5, 17.5, 15), -80)
    return (['<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" '
             'stroke-linejoin="round"/>' % (rim, RED, INK)] +
            _puff(20, 20, 10.5, 8, ORANGE) + _puff(20, 20, 7.6, 7, YELLOW) +
            [circle(18.5, 18.5, 4.6, "#FFF6C8", 0), circle(17.5, 17.5, 2.2, WHITE, 0)])


def card():
    """Asakusa: the credit card the hero hands to the offering box."""
    return [rect(4, 4, 32, 21, BLUE, rx=3.5, lw=2.6),
            shade("M36 18 L36 21.5 Q36 25 32.5 25 L8 25 Q12 21 36 18 Z"),
            rect(8, 9, 8, 6, YELLOW, rx=1.2, lw=1.6),
            line("M8 20 L20 20 M23 20 L31 20", 2, WHITE),
            line("M24 9 L31 9", 2, WHITE, stroke_opacity=0.7)]


def coin():
    """Asakusa: the five-yen coin, the hole in its middle."""
    ring = ("M12 2.5 A9.5 9.5 0 1 1 11.99 2.5 Z M12 8.8 A3.2 3.2 0 1 0 12.01 8.8 Z")
    return [path(ring, YELLOW, 2.2, fill_rule="evenodd"),
            circle(12, 12, 6.3, "none", 1.5, GOLD_LINE),
            path("M5.5 8 Q7 5 10 4", "none", 1.6, WHITE)]


def chi():
    """The blood mark laid beside the hero when he is knocked over."""
    blob = ("M18 6 Q22 2 25 7 Q31 4 31 11 Q38 12 34 18 Q38 24 31 24 Q29 29 23 26 "
            "Q18 30 15 25 Q8 27 9 21 Q3 18 8 14 Q6 7 13 9 Q14 4 18 6 Z")
    return [path(blob, RED, 2.4),
            shade("M34 18 Q38 24 31 24 Q29 29 23 26 Q28 24 30 20 Z"),
            circle(5, 6, 2.6, RED, 1.8), circle(36, 5, 2, RED, 1.6), circle(4, 26, 1.8, RED, 1.6),
            ellipse(16, 13, 3.4, 2.2, WHITE, 0, fill_opacity=0.85,
                    transform="rotate(-30 16 13)")]


def coffee():
    """Daikanyama: the takeaway coffee that flies in and soaks the hero; thrown at half size,
    spinning, so its splash leaves the cup on one side only."""
    lw = 6
    return [path("M22 20 Q18 4 30 6 Q34 -1 42 5 Q52 4 48 14 Q56 18 48 22 Z", COFFEE, 4),
            circle(52, 6, 3.6, COFFEE, 3), circle(12, 8, 3, COFFEE, 3),
            path("M14 26 L46 26 L40 66 L20 66 Z", WHITE, lw),
            path("M16.5 38 L43.5 38 L41.5 52 L18.5 52 Z", SLEEVE, 4),
            rect(10, 18, 40, 10, WHITE, rx=4, lw=lw),
            shade("M36 28 L44 28 L38.5 64 L33 64 Z"),
            line("M22 44 L24 44", 4, WHITE)]


def fly():
    """Asakusa: the fly that is faster than the hero, thrown at half size and spinning."""
    body = NIGHT
    wing = dict(fill_opacity=0.85)
    return [ellipse(20, 14, 13, 8, WHITE, 4, transform="rotate(-24 20 14)", **wing),
            ellipse(32, 10, 12, 7, WHITE, 4, transform="rotate(-60 32 10)", **wing),
            line("M18 38 L12 46 M26 40 L24 47 M34 38 L38 46", 4),
            ellipse(26, 30, 16, 11, body, 6),
            line("M18 26 L18 36 M25 22 L25 39", 3, "#5A6A9A"),
            circle(44, 27, 11, body, 6),
            circle(45, 21, 6, RED, 3), circle(51, 28, 6, RED, 3),
            circle(43.5, 19.5, 1.8, WHITE, 0), circle(49.5, 26.5, 1.8, WHITE, 0)]


def ems():
    """Sky tree: the muscle belt the gatekeeper hands over, its control pad buzzing. Shown
    at 0.7, so the lines are 4.3 wide."""
    lw = 4.3
    zap = "M0 0 L5 6 L1 8 L6 15"
    return [rect(6, 18, 108, 24, "#2B2B40", rx=12, lw=lw),
            rect(14, 22, 18, 16, METAL, rx=4, lw=2.8), rect(88, 22, 18, 16, METAL, rx=4, lw=2.8),
            rect(38, 8, 44, 42, BLUE, rx=10, lw=lw),
            shade("M72 10 Q80 10 80 18 L80 40 Q80 48 72 48 L66 48 Q74 40 72 10 Z"),
            path("M63 14 L52 30 L60 30 L56 44 L69 25 L61 25 Z", YELLOW, 2.8),
            circle(46, 40, 3, RED, 2), circle(46, 16, 3, WHITE, 2),
            path(zap, "none", 2.8, YELLOW, transform="translate(12 0)"),
            path(zap, "none", 2.8, YELLOW, transform="translate(102 40)")]


PICTURES = [
    ("item_ball", 44, 44, "the football (shibuya)", ball),
    ("item_bomb_0", 40, 40, "the blast that swells over the stage", bomb_0),
    ("item_card", 40, 28, "the credit card of the offering (asakusa)", card),
    ("item_coin", 24, 24, "the five-yen coin of the offering (asakusa)", coin),
    ("item_chi", 40, 30, "the blood mark", chi),
    ("item_coffee", 60, 70, "the coffee that flies in (daikanyama)", coffee),
    ("item_fly", 60, 50, "the fly that hits the hero (asakusa)", fly),
    ("item_ems", 120, 56, "the muscle belt (sky tree)", ems),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_small.py (%s)" % what)


if __name__ == "__main__":
    main()
