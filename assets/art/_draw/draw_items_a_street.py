"""Big props of batch A that stand in the street or rise out of it: the ATM of Shibuya and
the black car, the goal of the penalty kick, the utility pole that falls in Chinatown and
the two big buttons that come up out of the Yokohama pier."""

from kit import (BLUE, INK, METAL, NIGHT, RED, ROAD, WHITE, YELLOW, circle, ellipse, group,
                 line, path, rect, shade, text, write)

MACHINE = "#E4E8EC"   # the light casing of machines, as on the hero's computer
STEEL = "#7D8A96"
CAR = "#3A3F55"       # the black car: a blue-black, so the ink outline still reads
CAR_SHINE = "#6A7390"
GLASS = "#BDE8FF"
GREEN_LAMP = "#7CDB72"
HAZARD = "#2B2B40"


def atm():
    """Shibuya: the street-corner cash machine, as tall as the hero, that blows up when his
    balance is short."""
    keys = [rect(26 + 9.5 * (i % 3), 92 + 8 * (i // 3), 7, 5, WHITE, rx=1.5, lw=1.6)
            for i in range(12)]
    return ([ellipse(50, 146, 40, 4, INK, 0, fill_opacity=0.18),
             rect(10, 16, 80, 128, MACHINE, rx=8),
             shade("M80 18 L88 18 Q88 18 88 24 L88 138 Q88 142 84 142 L80 142 Z"),
             rect(10, 6, 80, 28, BLUE, rx=8),
             text(50, 27, "ATM", 18, WHITE, 3),
             rect(18, 42, 64, 42, METAL, rx=5, lw=2.4),
             rect(23, 47, 54, 32, NIGHT, rx=3, lw=2),
             line("M29 55 L57 55 M29 62 L49 62 M29 69 L61 69", 2.4, GREEN_LAMP),
             line("M70 50 L74 54", 2, WHITE),
             rect(22, 88, 32, 36, METAL, rx=4, lw=2.4)] + keys +
            [rect(62, 92, 18, 6, INK, rx=2, lw=0), circle(71, 104, 3, GREEN_LAMP, 1.6),
             rect(22, 128, 56, 8, INK, rx=3, lw=0),
             line("M26 132 L74 132", 1.6, STEEL)])


def car():
    """Shibuya: the black car that the boss sends at the hero, facing right, the way it
    drives in."""
    return [ellipse(90, 96, 80, 4, INK, 0, fill_opacity=0.18),
            path("M42 48 L60 16 Q62 12 68 12 L116 12 Q122 12 126 16 L148 48 Z", CAR),
            path("M50 46 L64 20 L90 20 L90 46 Z", GLASS, 2.4),
            path("M97 46 L97 20 L116 20 Q119 20 121 23 L138 46 Z", GLASS, 2.4),
            line("M70 24 L60 42 M106 24 L100 36", 2.4, WHITE),
            rect(6, 44, 168, 40, CAR, rx=14),
            line("M30 52 Q80 48 150 52", 2.4, CAR_SHINE),
            line("M94 48 L94 80", 2),
            rect(80, 58, 10, 4, METAL, rx=2, lw=1.6), rect(104, 58, 10, 4, METAL, rx=2, lw=1.6),
            ellipse(168, 58, 5, 6, YELLOW, 2.4), rect(7, 52, 6, 10, RED, rx=2, lw=2),
            rect(150, 74, 26, 8, METAL, rx=4, lw=2.4), rect(4, 74, 24, 8, METAL, rx=4, lw=2.4),
            shade("M8 70 L172 70 L172 72 Q172 84 160 84 L20 84 Q8 84 8 72 Z"),
            circle(44, 84, 15, INK, 3), circle(44, 84, 7, METAL, 2),
            circle(136, 84, 15, INK, 3), circle(136, 84, 7, METAL, 2)]


def goal():
    """Shibuya: the goal of the penalty kick, drawn at twice its stage size (the page shows
    it at 0.5, as wide as the stage), lines 6 wide so they come out at 3."""
    net = []
    for x in range(66, 600, 36):
        net.append("M%d 34 L%d 262" % (x, x + (x - 320) // 12))
    for y in range(66, 262, 32):
        net.append("M40 %d L600 %d" % (y, y))
    posts = "M14 292 L14 14 L626 14 L626 292 L606 292 L606 34 L34 34 L34 292 Z"
    return [rect(30, 282, 580, 12, INK, rx=6, lw=0, fill_opacity=0.18),
            path("M34 34 L80 64 L560 64 L606 34 Z", WHITE, 0, fill_opacity=0.35),
            rect(34, 34, 572, 252, WHITE, lw=0, fill_opacity=0.25),
            path(" ".join(net), "none", 3, INK, stroke_opacity=0.35),
            path("M34 34 L80 64 L80 268 M606 34 L560 64 L560 268 M80 64 L560 64 "
                 "M80 268 L34 292 M560 268 L606 292 M80 268 L560 268", "none", 4, INK,
                 stroke_opacity=0.55),
            path(posts, WHITE, 6),
            shade("M606 40 L616 40 L616 290 L606 290 Z"),
            shade("M40 24 L616 24 L616 30 L40 30 Z"),
            line("M22 28 L22 120", 4, METAL)]


def denchu():
    """Yokohama: the utility pole that topples onto the hero's head. It drops straight
    down, lying across him: its underside meets the top of his head at the picture's centre
    (the page stops it 70 above his centre)."""
    pole = [rect(8, 16, 226, 22, ROAD, rx=7),
            shade("M10 28 L232 28 L232 31 Q232 38 225 38 L15 38 Q8 38 8 31 Z"),
            rect(22, 16, 40, 22, YELLOW, lw=0)]
    for x in range(28, 66, 12):
        pole.append(path("M%d 16 L%d 16 L%d 38 L%d 38 Z" % (x, x + 6, x - 3, x - 9), HAZARD, 0))
    pole += [rect(22, 16, 40, 22, "none", lw=2.4),
             rect(8, 16, 226, 22, "none", rx=7),
             path("M9 18 L4 22 L10 26 L4 31 L9 36", "none", 3),
             line("M200 14 Q216 8 230 16 M200 40 Q214 50 228 46", 2, INK),
             rect(196, 11, 9, 32, STEEL, rx=2, lw=2.4),
             circle(200.5, 14, 4, WHITE, 2), circle(200.5, 40, 4, WHITE, 2),
             line("M140 21 L180 21", 2.4, WHITE, stroke_opacity=0.8)]
    return [group(pole, transform="rotate(-4 120 27)")]


def _button(dome):
    return [path("M12 76 L88 76 L80 42 L20 42 Z", METAL),
            rect(10, 66, 80, 10, STEEL, rx=3, lw=3),
            shade("M66 44 L80 42 L88 76 L72 76 Z"),
            ellipse(50, 42, 33, 8, YELLOW, 3),
            path("M24 41 Q24 10 50 10 Q76 10 76 41 Q50 48 24 41 Z", dome, 3.75),
            shade("M60 14 Q76 20 76 41 Q68 44 60 45 Q68 30 60 14 Z"),
            ellipse(38, 23, 6, 4, WHITE, 0, transform="rotate(-30 38 23)")]


def btn_a():
    """Yokohama: the big red button that rises out of the cracked pier (left)."""
    return _button(RED)


def btn_b():
    """Yokohama: the big blue button that rises beside it (right)."""
    return _button(BLUE)


PICTURES = [
    ("item_atm", 100, 150, "the cash machine (shibuya)", atm),
    ("item_car", 180, 100, "the black car (shibuya)", car),
    ("item_goal", 640, 300, "the goal (shibuya pitch)", goal),
    ("item_denchu", 240, 60, "the toppling utility pole (yokohama)", denchu),
    ("item_btn_a", 100, 80, "the red button (yokohama)", btn_a),
    ("item_btn_b", 100, 80, "the blue button (yokohama)", btn_b),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_street.py (%s)" % what)


if __name__ == "__main__":
    main()
