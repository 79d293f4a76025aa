"""Hands in close-up, batch A: the hero's hand that offers a coin or a card in Asakusa, and
the rock-paper-scissors of the sky tree, where the demon lord's purple scissors come from
the left and the hero's fist (in his suit sleeve) from the right. Unscaled on the stage,
so the outlines are the hero's 3 units."""

import math

from kit import (NAVY, SHIRT, SKIN, WHITE, limb, path, rect, shade, write)

DEMON_SKIN = "#B07ED0"   # the demon lord's colours, as in item_boss
DEMON_SUIT = "#8E4FB0"
DEMON_CAPE = "#5B2A6E"
CLAW = "#F4F1EA"


def hand():
    """Asakusa: the hero's hand rising from below the stage, fingers up. The page puts the
    coin or card on its top edge, so the fingertips end there; it turns about its bottom
    centre to flick the offering away."""
    fingers = [limb([(x, 42), (x, tip)], SKIN, 8, 3)
               for x, tip in ((17, 15), (25.5, 9), (34, 10), (42, 17))]
    return (fingers +
            [rect(15, 56, 26, 34, SKIN, rx=6),
             rect(10, 32, 36, 36, SKIN, rx=14),
             limb([(16, 60), (8, 46)], SKIN, 9, 3),
             shade("M40 36 Q45 40 45 50 L45 58 Q44 66 36 67 Q42 58 40 36 Z"),
             rect(12, 84, 32, 34, SHIRT, rx=7),
             shade("M36 86 L43 86 L43 117 L36 117 Z")])


def gu():
    """Sky tree: the hero's fist, rock, coming from the right in his navy suit sleeve."""
    knuckles = [rect(8, 15 + 12.5 * i, 30, 13, SKIN, rx=6.5, lw=2.6) for i in range(4)]
    return ([rect(62, 20, 46, 42, NAVY, rx=8),
             shade("M62 50 L108 50 L108 54 Q108 62 100 62 L70 62 Q62 62 62 54 Z"),
             rect(22, 14, 44, 54, SKIN, rx=18)] + knuckles +
            [limb([(56, 58), (30, 58)], SKIN, 11, 3),
             shade("M60 26 Q66 40 62 56 Q58 66 46 67 L46 64 Q56 60 58 46 Z"),
             rect(56, 16, 10, 50, WHITE, rx=3)])


def _claw(root, tip, length=8, half=4.5):
    """A pointed nail carrying on past a fingertip, in the finger's direction."""
    (rx, ry), (tx, ty) = root, tip
    n = math.hypot(tx - rx, ty - ry)
    ux, uy = (tx - rx) / n, (ty - ry) / n
    bx, by = tx + ux * 3, ty + uy * 3
    pts = [(bx - uy * half, by + ux * half), (bx + ux * length, by + uy * length),
           (bx + uy * half, by - ux * half)]
    return path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % sum(pts, ()), CLAW, 2)


def choki():
    """Sky tree: the demon lord's hand, scissors, coming from the left: two clawed fingers
    spread towards the hero's hand."""
    out = []
    for root, tip in (((68, 32), (96, 18)), ((68, 44), (96, 54))):
        out.append(limb([root, tip], DEMON_SKIN, 11, 3))
        out.append(_claw(root, tip))
    out += [rect(44, 22, 36, 42, DEMON_SKIN, rx=14),
            rect(70, 44, 14, 10, DEMON_SKIN, rx=5, lw=2.4),
            rect(68, 52, 14, 10, DEMON_SKIN, rx=5, lw=2.4),
            limb([(52, 58), (72, 58)], DEMON_SKIN, 10, 3),
            shade("M48 56 Q56 64 70 64 L74 64 Q62 66 52 62 Z"),
            rect(2, 20, 40, 42, DEMON_SUIT, rx=8),
            shade("M2 50 L42 50 L42 54 Q42 62 34 62 L10 62 Q2 62 2 54 Z"),
            rect(36, 15, 12, 52, DEMON_CAPE, rx=3)]
    return out


PICTURES = [
    ("item_hand", 56, 120, "the hero's hand offering from below (asakusa)", hand),
    ("item_gu", 110, 80, "the hero's fist, rock (sky tree)", gu),
    ("item_choki", 110, 80, "the demon lord's scissors (sky tree)", choki),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_hands.py (%s)" % what)


if __name__ == "__main__":
    main()
