"""Signs and gates of batch A: the ticket gate of Tachikawa with its flap open and shut, the
two talent agencies the scout names in Daikanyama and the two lifts of the sky tree. The
signs' words are the story's own ("安倍事务所", "田中事务所", "天国", "地狱"); the
code draws no text on them. Signs are shown at 0.8, so their lines are 3.75 wide."""

from kit import (BLUE, INK, METAL, RED, WHITE, WOOD, YELLOW, circle, ellipse, line,
                 path, rect, shade, sparkle, star, text, write)

SIGN_LW = 3.75
MACHINE = "#E4E8EC"
STEEL = "#7D8A96"
GREEN_LAMP = "#7CDB72"
FLAP = "#FFB627"
HELL = "#5B2A6E"
FLAME = "#FF9B3D"
CLOUD = "#FFFFFF"


def _board(fill, name, sub, deco):
    return ([rect(6, 10, 88, 72, fill, rx=12, lw=SIGN_LW),
             shade("M6 70 L94 70 L94 70 Q94 82 82 82 L18 82 Q6 82 6 70 Z"),
             circle(16, 20, 2.6, METAL, 1.6), circle(84, 20, 2.6, METAL, 1.6)] + deco +
            [text(50, 50, name, 30, WHITE, 3.4), text(50, 72, sub, 16, WHITE, 3)])


def jimusho_a():
    """Daikanyama: the Abe agency, the left of the scout's two offices."""
    return _board(BLUE, "安倍", "事务所", [star(86, 10, 9, YELLOW, 2.4),
                                           sparkle(12, 80, 6, YELLOW, 2)])


def jimusho_b():
    """Daikanyama: the Tanaka agency, the right one."""
    grain = dict(stroke_opacity=0.6)
    return _board(WOOD, "田中", "事务所", [line("M14 34 L86 34", 2, "#A86B34", **grain),
                                          line("M14 62 L86 62", 2, "#A86B34", **grain)])


def el_a():
    """Sky tree: the sign over the left lift, heaven: a halo, little wings, arrow up."""
    wing = "M0 0 Q-12 -4 -14 6 Q-8 6 -10 12 Q-4 10 -2 14 Q2 8 0 0 Z"
    return [path(wing, CLOUD, 2.6, transform="translate(16 38)"),
            path(wing, CLOUD, 2.6, transform="translate(84 38) scale(-1 1)"),
            rect(10, 18, 80, 66, BLUE, rx=12, lw=SIGN_LW),
            shade("M10 72 L90 72 Q90 84 78 84 L22 84 Q10 84 10 72 Z"),
            ellipse(50, 10, 20, 5, "none", 6.5, INK), ellipse(50, 10, 20, 5, "none", 3, YELLOW),
            path("M50 24 L60 36 L54 36 L54 42 L46 42 L46 36 L40 36 Z", YELLOW, 2.4),
            circle(20, 78, 5, CLOUD, 2), circle(28, 80, 5.5, CLOUD, 2), circle(80, 78, 5, CLOUD, 2),
            text(50, 72, "天国", 26, WHITE, 3.4)]


def el_b():
    """Sky tree: the sign over the right lift, hell: horns, flames, arrow down."""
    flames = ("M14 84 Q12 74 18 68 Q18 76 24 74 Q22 64 30 60 Q30 70 36 72 L36 84 Z "
              "M86 84 Q88 74 82 68 Q82 76 76 74 Q78 64 70 60 Q70 70 64 72 L64 84 Z")
    return [path("M22 22 Q14 10 18 2 Q24 12 34 16 Z", WHITE, 2.6),
            path("M78 22 Q86 10 82 2 Q76 12 66 16 Z", WHITE, 2.6),
            rect(10, 14, 80, 70, RED, rx=12, lw=SIGN_LW),
            path(flames, FLAME, 2.4),
            shade("M10 72 L90 72 Q90 84 78 84 L22 84 Q10 84 10 72 Z"),
            path("M50 40 L60 28 L54 28 L54 22 L46 22 L46 28 L40 28 Z", HELL, 2.4),
            text(50, 70, "地狱", 26, WHITE, 3.4)]


GATE_W, GATE_H = 240, 76
FLAP_X = 158  # the flap's place along the cabinet, where the hero dashes past it


def kaisatsu_0():
    """Tachikawa: the automatic ticket gate, a long low cabinet seen from the side. The page
    leaves its left 70 units beyond the stage's edge."""
    return [ellipse(120, 73, 112, 3.5, INK, 0, fill_opacity=0.18),
            rect(6, 16, 228, 52, MACHINE, rx=10),
            rect(6, 58, 228, 12, STEEL, rx=5),
            rect(10, 12, 220, 12, METAL, rx=6, lw=2.6),
            shade("M222 24 L234 24 L234 60 L222 60 Z"),
            rect(6, 40, 228, 7, BLUE, lw=0), line("M6 40 L234 40 M6 47 L234 47", 2),
            rect(30, 27, 40, 10, WHITE, rx=3, lw=2.2),
            line("M36 32 L64 32", 2, METAL),
            rect(196, 9, 28, 10, BLUE, rx=4, lw=2.4),
            path("M206 14 Q210 10 214 14", "none", 1.8, WHITE),
            rect(100, 14, 30, 5, INK, rx=2, lw=0),
            line("M%d 28 L%d 56" % (FLAP_X - 16, FLAP_X - 16), 2, METAL),
            line("M%d 28 L%d 56" % (FLAP_X + 18, FLAP_X + 18), 2, METAL)]


def _flap_slot(lamp, arrow):
    return [rect(FLAP_X - 12, 30, 26, 24, STEEL, rx=4, lw=2.4),
            rect(FLAP_X - 8, 34, 18, 16, INK, rx=3, lw=0, fill_opacity=0.6),
            circle(FLAP_X + 1, 40, 6, lamp, 2.2), arrow]


def kaisatsu_1():
    """Tachikawa: the gate's flap, open: folded into the cabinet, green lamp."""
    arrow = path("M%d 40 L%d 40 M%d 37 L%d 40 L%d 43" % (FLAP_X - 2, FLAP_X + 4, FLAP_X + 1,
                                                      FLAP_X + 4, FLAP_X + 1), "none", 1.8,
                 INK)
    return [rect(FLAP_X - 20, 26, 10, 30, FLAP, rx=3, lw=2.4)] + _flap_slot(GREEN_LAMP, arrow)


def kaisatsu_2():
    """Tachikawa: the gate's flap, shut with a snap: the paddle swung out across the lane,
    red lamp."""
    cross = line("M%d 37 L%d 43 M%d 37 L%d 43" % (FLAP_X - 2, FLAP_X + 4, FLAP_X + 4,
                                                  FLAP_X - 2), 1.8, WHITE)
    paddle = path("M%d 30 L%d 30 Q%d 30 %d 36 L%d 66 Q%d 72 %d 72 L%d 72 Q%d 72 %d 66 Z" % (
        FLAP_X - 30, FLAP_X + 8, FLAP_X + 12, FLAP_X + 12, FLAP_X + 4, FLAP_X + 2, FLAP_X - 4,
        FLAP_X - 40, FLAP_X - 46, FLAP_X - 44), FLAP)
    snap = line("M%d 20 L%d 12 M%d 22 L%d 14 M%d 28 L%d 24" % (
        FLAP_X - 40, FLAP_X - 46, FLAP_X - 30, FLAP_X - 30, FLAP_X - 20, FLAP_X - 14), 2.4)
    return _flap_slot(RED, cross) + [
        paddle, shade("M%d 60 L%d 60 L%d 66 Q%d 72 %d 72 L%d 72 Q%d 72 %d 66 Z" % (
            FLAP_X - 44, FLAP_X + 5, FLAP_X + 4, FLAP_X + 2, FLAP_X - 4, FLAP_X - 40,
            FLAP_X - 46, FLAP_X - 44)),
        line("M%d 40 L%d 40" % (FLAP_X - 28, FLAP_X + 2), 2.4, WHITE, stroke_opacity=0.7),
        snap]


PICTURES = [
    ("item_jimusho_a", 100, 90, "sign of the Abe agency (daikanyama, left)", jimusho_a),
    ("item_jimusho_b", 100, 90, "sign of the Tanaka agency (daikanyama, right)", jimusho_b),
    ("item_el_a", 100, 90, "sign of the lift to heaven (sky tree, left)", el_a),
    ("item_el_b", 100, 90, "sign of the lift to hell (sky tree, right)", el_b),
    ("item_kaisatsu_0", GATE_W, GATE_H, "the ticket gate (tachikawa)", kaisatsu_0),
    ("item_kaisatsu_1", GATE_W, GATE_H, "the gate's flap, open (tachikawa)", kaisatsu_1),
    ("item_kaisatsu_2", GATE_W, GATE_H, "the gate's flap, shut (tachikawa)", kaisatsu_2),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_signs.py (%s)" % what)


if __name__ == "__main__":
    main()
