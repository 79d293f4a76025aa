"""Parts for the people, fighters and mascots of the page scripts' props, batch B (STYLE.md,
"People and animals"). Every part takes the outline width lw, because a figure that the
page scripts show scaled (0.8, 0.7, 0.5) is drawn with lines of 3 / scale so that on the
stage its outline comes out at the hero's 3 units.

Heads are drawn in a frame where the head is a circle r 40 at (60, 50) and then blown up
to the hero's r 44 by head_group, so every figure's head matches his."""

from kit import (CHEEK, INK, SKIN, WHITE, circle, ellipse, group, ground_shadow, limb, line,
                 path, rect, shade)

HEAD_GROW = 1.1  # r 40 drawing frame -> the hero's r 44


def stage_lw(scale):
    """Outline width in design units that shows as 3 units at the given stage scale."""
    return round(3.0 / scale, 2)


def head_group(build, lw, cx=60, cy=50):
    """build(lw) draws a head in the r-40 frame centred at (cx, cy); the result is grown to
    r 44 about that centre with its outlines kept at lw."""
    return group(build(lw / HEAD_GROW),
                 transform="translate(%s %s) scale(%s) translate(%s %s)" % (
                     cx, cy, HEAD_GROW, -cx, -cy))


def head(cx, cy, r, skin=SKIN, lw=3, ears=True):
    """A round head with ears behind it and the one shadow crescent on the lower right."""
    out = []
    if ears:
        out += [circle(cx - r + 2, cy + 6, r * 0.16, skin, lw),
                circle(cx + r - 2, cy + 6, r * 0.16, skin, lw)]
    out.append(circle(cx, cy, r, skin, lw))
    out.append(shade("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Z" % (
        cx + r * 0.82, cy - r * 0.27, r, r, cx + r * 0.05, cy + r, r * 0.9, r * 0.9,
        cx + r * 0.82, cy - r * 0.27)))
    return out


def dot_eyes(points, r=4, glint=True):
    out = []
    for x, y in points:
        out.append(circle(x, y, r, INK, 0))
        if glint:
            out.append(circle(x - r * 0.33, y - r * 0.33, r * 0.29, WHITE, 0))
    return out


def cheeks(points, rx=5.5, ry=3.2, opacity=0.6, colour=CHEEK):
    return [ellipse(x, y, rx, ry, colour, 0, fill_opacity=opacity) for x, y in points]


def arm(points, sleeve, width=8, skin=SKIN, lw=3, hand_r=6, hand=True):
    """A limb from the shoulder through the elbow to the hand, which is a skin circle."""
    out = [limb(points, sleeve, width, lw)]
    if hand:
        hx, hy = points[-1]
        out.append(circle(hx, hy, hand_r, skin, lw))
    return out


def legs(hips_feet, trousers, shoes, width=11, lw=3, shoe_rx=9, shoe_ry=5, toe=3):
    """Both legs as (hip, foot) pairs; shoes point right (towards the hero) by toe units."""
    out = [limb([hip, foot], trousers, width, lw) for hip, foot in hips_feet]
    for _, (fx, fy) in hips_feet:
        out.append(ellipse(fx + toe, fy + shoe_ry - 0.5, shoe_rx, shoe_ry, shoes, lw))
    return out


def torso(x, y, w, h, fill, lw=3, rx=10):
    """Body block with the shadow tone down its right side."""
    return [rect(x, y, w, h, fill, rx=rx, lw=lw),
            shade("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x + w - 8, y + 3, x + w - 1, y + 7, x + w - 1, y + 14, x + w - 1, y + h - 8,
                x + w - 1, y + h - 2, x + w - 8, y + h - 1))]


def shadow(cx, cy, rx):
    return ground_shadow(cx, cy, rx)


def smile(cx, cy, w=10, lw=2, depth=5):
    return line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - w / 2, cy, cx, cy + depth, cx + w / 2, cy),
                lw)


def open_mouth(cx, cy, w=12, h=8, lw=2, tongue="#E86A6A"):
    return [path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (cx - w / 2, cy, cx, cy + h * 2, cx + w / 2, cy),
                 INK, lw),
            ellipse(cx, cy + h * 0.75, w * 0.25, h * 0.28, tongue, 0)]


def speed_lines(x, ys, length, lw=2.4):
    """Horizontal motion lines trailing to the left of something rushing right."""
    return [line("M%.1f %.1f L%.1f %.1f" % (x, y, x - length * (0.6 + 0.4 * (i % 2)), y), lw)
            for i, y in enumerate(ys)]
