"""The animals of batch A: the big angry dog in front of the hero's house and the trembling
cat under the floor of the Tokyo tower. Same recipe as the people: big round heads, dot
eyes with a glint, thick ink outline, one shadow tone."""

from kit import (INK, RED, WHITE, YELLOW, circle, ellipse, group, limb, line, path, rect, shade,
                 sweat, write)

FUR = "#E3A45F"       # the dog of the staff-roll snapshot and the endings
FUR_DARK = "#A86B34"
MUZZLE = "#F6C98F"
CAT = "#A9B4C2"
CAT_DARK = "#7D8A96"
TONGUE = "#E86A6A"


DOG_GROW = 1.18  # drawn in a 110 x 90 frame, grown to the 130 x 106 picture


def dog():
    """Start: the big fierce dog, side on and facing the hero, growling. Shown at 0.8, so
    its lines come out 3.75 wide in the picture."""
    return [group(_dog_frame(3.75 / DOG_GROW, 2.5 / DOG_GROW),
                  transform="scale(%s)" % DOG_GROW)]


def _dog_frame(lw, d):
    far_legs = [rect(x, 60, 13, 24, FUR_DARK, rx=6, lw=lw) for x in (22, 62)]
    near_legs = [rect(x, 62, 13, 24, FUR, rx=6, lw=lw) for x in (32, 72)]
    return (far_legs +
            [ellipse(54, 86, 40, 3.5, INK, 0, fill_opacity=0.18),
             limb([(18, 50), (8, 40), (10, 26)], FUR, 9, lw),
             ellipse(50, 54, 34, 19, FUR, lw),
             shade("M76 58 Q80 70 66 73 L40 73 Q64 68 76 58 Z")] +
            near_legs +
            [rect(66, 46, 14, 18, RED, rx=4, lw=d), circle(74, 64, 4, YELLOW, 2),
             circle(80, 36, 25, FUR, lw),
             path("M62 16 Q50 16 52 34 Q56 44 64 36 Q66 26 62 16 Z", FUR_DARK, lw),
             path("M92 14 Q104 12 104 26 Q102 34 94 30 Q90 22 92 14 Z", FUR_DARK, lw),
             ellipse(94, 46, 14, 10, MUZZLE, lw),
             path("M84 52 Q94 60 106 52 L104 56 Q94 64 86 56 Z", WHITE, d),
             line("M88 53 L90 57 M94 55 L95 59 M100 54 L100 58", 1.6),
             ellipse(101, 40, 5, 4, INK, 0),
             circle(76, 32, 4.2, INK, 0), circle(74.6, 30.6, 1.2, WHITE, 0),
             circle(92, 32, 4.2, INK, 0), circle(90.6, 30.6, 1.2, WHITE, 0),
             line("M68 22 L80 27 M98 22 L88 27", 3),
             shade("M100 22 A25 25 0 0 1 84 60 A22 22 0 0 0 100 22 Z")])


def cat():
    """Tokyo tower: the cat that comes up through the floor shaking with fright."""
    return [ellipse(36, 66, 22, 2.4, INK, 0, fill_opacity=0.18),
            limb([(22, 62), (10, 58), (8, 46)], CAT, 6, 3),
            ellipse(36, 52, 19, 14, CAT, 3),
            ellipse(28, 63, 6, 4, WHITE, 2.4), ellipse(44, 63, 6, 4, WHITE, 2.4),
            path("M16 20 L15 4 L30 12 Z", CAT, 3), path("M56 20 L57 4 L42 12 Z", CAT, 3),
            path("M18 14 L17.5 8 L24 11 Z", "#F4B6C2", 0),
            path("M54 14 L54.5 8 L48 11 Z", "#F4B6C2", 0),
            circle(36, 26, 21, CAT, 3),
            line("M26 8 L28 14 M36 6 L36 12 M46 8 L44 14", 2.2, CAT_DARK),
            ellipse(36, 35, 9, 6.5, WHITE, 0),
            circle(28, 26, 5.2, INK, 0), circle(26.4, 24.4, 1.7, WHITE, 0),
            circle(44, 26, 5.2, INK, 0), circle(42.4, 24.4, 1.7, WHITE, 0),
            line("M22 17 Q26 15 31 18 M50 17 Q46 15 41 18", 2),
            path("M34 32 L38 32 L36 34.5 Z", TONGUE, 1.4),
            line("M32 38 Q34 36 36 38 Q38 40 40 38", 1.8),
            line("M12 30 L21 31 M12 36 L21 35 M60 30 L51 31 M60 36 L51 35", 1.6),
            shade("M50 14 A21 21 0 0 1 38 47 A19 19 0 0 0 50 14 Z"),
            line("M5 18 Q2 24 5 30 M67 30 Q70 36 67 42", 2.2),
            sweat(62, 14, 0.9)]


PICTURES = [
    ("item_dog", 130, 106, "the big fierce dog (start)", dog),
    ("item_cat", 72, 68, "the trembling cat (tokyo tower)", cat),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_animals.py (%s)" % what)


if __name__ == "__main__":
    main()
