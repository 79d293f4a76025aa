"""Props drawn into the ending pictures, thumbnails and share images (the stage props
proper, item_*, are pictures of their own)."""

import math

from kit import (BLUE, GREEN, INK, METAL, NAVY, PINK, RED, SKIN, WHITE, WOOD, YELLOW, circle,
                 ellipse, group, heart, line, path, rect, sparkle, star, text)


def trophy(cx, top, s=1.0):
    k = lambda v: v * s
    return group([
        path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - k(16), top + k(8), cx - k(30), top + k(10),
                                                   cx - k(14), top + k(30)), "none", 3),
        path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + k(16), top + k(8), cx + k(30), top + k(10),
                                                   cx + k(14), top + k(30)), "none", 3),
        path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            cx - k(18), top, cx + k(18), top, cx + k(18), top + k(30), cx, top + k(36),
            cx - k(18), top + k(30), cx - k(18), top), YELLOW, 3),
        rect(cx - k(4), top + k(35), k(8), k(10), YELLOW, lw=3),
        rect(cx - k(14), top + k(44), k(28), k(8), WOOD, rx=2, lw=3),
        star(cx, top + k(15), k(7), WHITE, 2), path("M%.1f %.1f L%.1f %.1f" % (
            cx - k(12), top + k(4), cx - k(12), top + k(20)), "none", 2.4, WHITE)])


def plane(cx, cy, s=1.0):
    return group([
        path("M-40 0 Q-36 -10 -20 -10 L36 -8 Q46 -4 44 2 Q40 8 30 8 L-30 8 Q-40 6 -40 0 Z",
             WHITE, 3),
        path("M-6 -2 L-18 -28 L-8 -28 L14 -2 Z", BLUE, 3),
        path("M-4 6 L-14 24 L-4 24 L12 6 Z", BLUE, 3),
        path("M-36 -6 L-44 -20 L-34 -20 L-26 -8 Z", RED, 3),
        circle(26, -2, 2.5, BLUE, 1.5), circle(16, -2, 2.5, BLUE, 1.5), circle(6, -2, 2.5, BLUE, 1.5)],
        transform="translate(%.1f %.1f) scale(%.2f)" % (cx, cy, s))


def pizza(cx, cy, s=1.0):
    return group([path("M0 -22 L16 14 Q0 20 -16 14 Z", "#FFD27A", 3),
                  path("M-16 14 Q0 20 16 14 L18 19 Q0 26 -18 19 Z", WOOD, 3),
                  circle(-3, 2, 4, RED, 2), circle(5, 9, 3.5, RED, 2), circle(1, -9, 3, RED, 2),
                  circle(-6, 12, 1.6, GREEN, 0), circle(8, 0, 1.6, GREEN, 0)],
                 transform="translate(%.1f %.1f) scale(%.2f)" % (cx, cy, s))


def leaning_tower(x, base_y, s=1.0):
    tiers = []
    for i in range(6):
        y = -i * 22
        tiers.append(rect(-20, y - 22, 40, 22, "#FBF3E4", lw=3))
        for j in range(4):
            tiers.append(path("M%d %d L%d %d Q%d %d %d %d L%d %d" % (
                -16 + j * 9, y - 2, -16 + j * 9, y - 14, -12 + j * 9, y - 19, -8 + j * 9, y - 14,
                -8 + j * 9, y - 2), "#E0CDB0", 1.6))
    tiers.append(rect(-15, -154, 30, 22, "#FBF3E4", lw=3))
    return group(tiers, transform="translate(%.1f %.1f) rotate(6) scale(%.2f)" % (x, base_y, s))


def spotlight(x_top, y_top, x_bottom, y_bottom, width, colour="#FFF2A8", opacity=0.35):
    return path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        x_top, y_top, x_bottom - width, y_bottom, x_bottom + width, y_bottom), colour, 0,
        fill_opacity=opacity)


def glow_sticks(y, w, colours=(PINK, YELLOW, BLUE, GREEN), step=22, seed=0):
    out = []
    for i, x in enumerate(range(10, w, step)):
        c = colours[(i + seed) % len(colours)]
        a = -20 if i % 2 else 18
        out.append(group([rect(-3, -22, 6, 22, c, rx=3, lw=2), circle(0, 4, 6, "#2B2B40", 2)],
                         transform="translate(%d %d) rotate(%d)" % (x, y + (i % 3) * 4, a)))
    return out


def ferris_wheel(cx, cy, r):
    out = [line("M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (cx - r * 0.5, cy + r * 1.15, cx, cy,
                                                     cx + r * 0.5, cy + r * 1.15), 4, INK),
           circle(cx, cy, r, "none", 3)]
    for i in range(12):
        a = math.radians(i * 30)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append(line("M%.1f %.1f L%.1f %.1f" % (cx, cy, x, y), 1.5, INK))
        out.append(circle(x, y + 3, 4, [RED, YELLOW, BLUE, PINK][i % 4], 1.8))
    out.append(circle(cx, cy, 5, YELLOW, 2))
    return out


def robot_body(cx, top, s=1.0):
    """A giant robot from the neck down; the hero's head goes on top."""
    k = s
    return group([
        rect(-46, 60, 30, 70, METAL, rx=8, lw=3), rect(16, 60, 30, 70, METAL, rx=8, lw=3),
        rect(-52, 124, 42, 18, "#7D8A96", rx=6, lw=3), rect(10, 124, 42, 18, "#7D8A96", rx=6, lw=3),
        rect(-92, -4, 28, 80, METAL, rx=12, lw=3), rect(64, -4, 28, 80, METAL, rx=12, lw=3),
        circle(-78, 84, 14, "#7D8A96", 3), circle(78, 84, 14, "#7D8A96", 3),
        rect(-62, -10, 124, 80, "#D7DEE5", rx=16, lw=3),
        rect(-40, 6, 80, 34, BLUE, rx=8, lw=3), circle(-22, 23, 7, YELLOW, 2.4),
        circle(0, 23, 7, RED, 2.4), circle(22, 23, 7, "#7CDB72", 2.4),
        rect(-30, 48, 60, 10, "#7D8A96", rx=4, lw=2.4), star(0, 53, 4, YELLOW, 1.2)],
        transform="translate(%.1f %.1f) scale(%.2f)" % (cx, top, k))


def bed(x, y, w):
    return [rect(x, y, w, 40, WOOD, rx=6), rect(x - 6, y - 40, 14, 86, WOOD, rx=5),
            rect(x + w - 8, y - 20, 14, 66, WOOD, rx=5),
            rect(x + 6, y - 10, w - 12, 22, "#FFFFFF", rx=8, lw=3)]


def belt(cx, cy, s=1.0):
    return group([rect(-34, -9, 68, 18, "#2B2B40", rx=6, lw=3), circle(0, 0, 13, YELLOW, 3),
                  star(0, 0, 7, WHITE, 1.6), rect(-28, -4, 8, 8, YELLOW, rx=2, lw=1.6),
                  rect(20, -4, 8, 8, YELLOW, rx=2, lw=1.6)],
                 transform="translate(%.1f %.1f) scale(%.2f)" % (cx, cy, s))


def glove(cx, cy, s=1.0, flip=False):
    return group([path("M-10 -12 Q-14 -2 -10 10 L8 12 Q16 4 14 -6 Q12 -16 0 -16 Q-8 -16 -10 -12 Z",
                       RED, 3), rect(-10, 8, 18, 8, WHITE, rx=2, lw=2.4)],
                 transform="translate(%.1f %.1f) scale(%s%.2f %.2f)" % (
                     cx, cy, "-" if flip else "", s, s))


def zombie(x, y, s=1.0):
    """A friendly zombie: green, stitches, arms forward."""
    return group([
        ellipse(60, 147, 30, 4, INK, 0, fill_opacity=0.18),
        rect(46, 118, 12, 22, "#6A5C8C", rx=5, lw=3), rect(62, 118, 12, 22, "#6A5C8C", rx=5, lw=3),
        ellipse(51, 142, 9, 5, INK, 0), ellipse(69, 142, 9, 5, INK, 0),
        rect(38, 84, 44, 40, "#8C7BB5", rx=12, lw=3),
        path("M40 96 L6 96", "none", 14, INK), path("M40 96 L6 96", "none", 8, "#9BD68A"),
        circle(60, 50, 40, "#9BD68A", 3),
        path("M30 30 L44 22 L58 30 L72 20 L88 30", "none", 3, "#3E6B35"),
        circle(46, 54, 6, WHITE, 2.4), circle(46, 55, 2.6, INK, 0), circle(72, 52, 4, INK, 0),
        line("M48 72 L72 72 M52 68 L52 76 M58 68 L58 76 M64 68 L64 76 M70 68 L70 76", 2)],
        transform="translate(%.1f %.1f) scale(%.3f)" % (x, y, s))


def demon_lord(x, y, s=1.0):
    """The demon lord of the sky tree, a big purple fellow with horns and a cape."""
    return group([
        path("M20 150 L30 80 L90 80 L100 150 Z", "#5B2A6E", 3),
        ellipse(60, 150, 40, 4, INK, 0, fill_opacity=0.18),
        rect(34, 80, 52, 58, "#8E4FB0", rx=14, lw=3),
        path("M26 26 L18 0 L40 18 Z M94 26 L102 0 L80 18 Z", "#F4F1EA", 3),
        circle(60, 46, 36, "#B07ED0", 3),
        path("M40 42 L54 48 M80 42 L66 48", "none", 3),
        circle(48, 52, 3.5, YELLOW, 1.6), circle(72, 52, 3.5, YELLOW, 1.6),
        path("M48 66 Q60 76 72 66 Z", WHITE, 2.4),
        path("M52 66 L54 71 L56 66 M64 66 L66 71 L68 66", "none", 1.6)],
        transform="translate(%.1f %.1f) scale(%.3f)" % (x, y, s))


def dove(cx, cy, s=1.0, flip=False):
    return group([path("M-14 2 Q-4 -10 10 -4 L18 -8 L14 0 Q10 10 -6 8 Z", WHITE, 2.4),
                  path("M-4 -2 Q2 -18 12 -16 Q8 -6 2 0 Z", WHITE, 2.4),
                  circle(10, -4, 1.2, INK, 0)],
                 transform="translate(%.1f %.1f) scale(%s%.2f %.2f)" % (
                     cx, cy, "-" if flip else "", s, s))


def rainbow(cx, cy, r):
    out = []
    for i, c in enumerate((RED, "#FF9B3D", YELLOW, "#7CDB72", BLUE, "#8C7BD8")):
        out.append(path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (
            cx - r + i * 7, cy, r - i * 7, r - i * 7, cx + r - i * 7, cy), "none", 7.5, c,
            stroke_linecap="butt"))
    return out


def dog(x, y, s=1.0):
    return group([
        ellipse(60, 147, 34, 4, INK, 0, fill_opacity=0.18),
        rect(30, 110, 12, 34, "#E3A45F", rx=5, lw=3), rect(78, 110, 12, 34, "#E3A45F", rx=5, lw=3),
        ellipse(60, 112, 40, 24, "#E3A45F", 3),
        path("M98 100 Q114 84 110 72", "none", 8, INK), path("M98 100 Q114 84 110 72", "none", 3, "#E3A45F"),
        circle(34, 74, 26, "#E3A45F", 3),
        ellipse(14, 64, 8, 14, "#A86B34", 3, transform="rotate(20 14 64)"),
        ellipse(54, 60, 8, 14, "#A86B34", 3, transform="rotate(-20 54 60)"),
        circle(26, 72, 3, INK, 0), circle(42, 72, 3, INK, 0), ellipse(34, 84, 6, 4.5, INK, 0),
        path("M34 88 L34 92", "none", 2)],
        transform="translate(%.1f %.1f) scale(%.3f)" % (x, y, s))


def computer(x, y, s=1.0, broken=False):
    body = [rect(0, 0, 60, 44, "#E4E8EC", rx=4, lw=3), rect(6, 6, 48, 32, "#2E3A66" if not broken
                                                             else "#5C2C2C", rx=2, lw=2),
            rect(24, 44, 12, 8, "#C5CCD3", lw=2.4), rect(12, 52, 36, 6, "#C5CCD3", rx=2, lw=2.4)]
    if broken:
        body += [path("M20 10 L28 20 L22 24 L32 34", "none", 2, WHITE),
                 star(50, 4, 9, "#FF9B3D", 2), star(8, 2, 6, YELLOW, 2)]
    else:
        body += [line("M12 14 L40 14 M12 20 L34 20 M12 26 L44 26", 2, "#7CDB72")]
    return group(body, transform="translate(%.1f %.1f) scale(%.2f)" % (x, y, s))
