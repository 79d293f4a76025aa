"""Things of the page scripts, batch B: what falls on the hero's head or is thrown at it,
what rises beside him, the computer and the telephone that blow up, the plane to Milan,
the lightning, the two boutiques and the paper hand. Sizes follow where the scripts put
each thing next to the 120 x 150 hero; things shown scaled get lines of 3 / scale."""

from kit import (BLUE, GREEN, INK, METAL, NAVY, NIGHT, PINK, RED, SKIN, WHITE, WOOD, YELLOW,
                 circle, ellipse, group, heart, line, path, rect, shade, sparkle, star, text,
                 write)
import folk_b as F

DARK = "#2B2B40"
CHESTNUT = "#8B4A2B"
RUBBER = "#34343C"
WATER = "#CFEFFF"
EGG = "#FFD766"
SCREEN = "#2E3A66"
CASE = "#E4E8EC"
STORM = "#5E6A8A"
SHOP_WALL = "#FFF6E6"
GOLD_WALL = "#FFE9A8"


def kuri():
    """Yokohama: a hot roasted chestnut, thrown spinning at the hero's head."""
    return [path("M20 3 Q26 10 34 18 Q40 26 36 31 Q28 35 20 35 Q12 35 4 31 Q0 26 6 18 "
                 "Q14 10 20 3 Z", CHESTNUT, 3),
            path("M5 26 Q20 22 35 26 Q38 30 34 32 Q27 35 20 35 Q13 35 6 32 Q2 30 5 26 Z",
                 "#D9B27C", 2.4),
            path("M12 14 Q16 10 19 9", "none", 2, WHITE),
            shade("M28 12 Q38 22 34 26 Q28 24 26 18 Z")]


def omurise_0():
    """Shinjuku cafe: the omelette rice with a ketchup heart, served rising from below at
    half size (so 6-unit lines)."""
    k = F.stage_lw(0.5)
    d = k * 2 / 3
    return [ellipse(70, 70, 64, 16, WHITE, k), ellipse(70, 68, 50, 10, "#EAF4FB", 0),
            path("M22 66 Q24 26 70 24 Q116 26 118 66 Q70 76 22 66 Z", EGG, k),
            shade("M96 32 Q116 42 116 64 Q106 68 96 69 Q108 50 96 32 Z"),
            path("M44 38 Q52 32 62 31", "none", d, WHITE),
            heart(70, 46, 11, RED, d),
            ellipse(112, 64, 8, 5, GREEN, d), ellipse(120, 60, 6, 4, GREEN, d),
            path("M50 18 Q44 12 50 6 Q56 0 50 -6", "none", d),
            path("M72 16 Q66 10 72 4", "none", d), path("M92 18 Q86 12 92 6", "none", d)]


def osaisen():
    """Asakusa temple: the wooden offering box with its slatted top and gold fittings,
    standing on the little legs it walks off on."""
    out = [F.shadow(55, 66, 40),
           path("M40 54 L36 62 M70 54 L74 62", "none", 10, INK),
           path("M40 54 L36 62 M70 54 L74 62", "none", 4, WOOD),
           ellipse(32, 64, 8, 4, INK, 2), ellipse(78, 64, 8, 4, INK, 2),
           path("M8 16 L102 16 L96 56 L14 56 Z", WOOD, 3),
           shade("M84 18 L100 18 L95 54 L82 54 Z"),
           path("M4 8 L106 8 L102 20 L8 20 Z", "#A86B34", 3)]
    for x in range(14, 100, 12):
        out.append(line("M%d 10 L%d 18" % (x, x - 2), 2.4))
    out += [rect(14, 48, 14, 10, YELLOW, rx=2, lw=2), rect(82, 48, 14, 10, YELLOW, rx=2, lw=2),
            rect(6, 4, 12, 8, YELLOW, rx=2, lw=2), rect(92, 4, 12, 8, YELLOW, rx=2, lw=2),
            text(55, 45, "賽銭", 20, WHITE, 3)]
    return out


def par():
    """Sky tree top: the hero's open hand (paper) coming in from the right in his suit
    sleeve, fingers spread, the match of the fist and the scissors of that page."""
    k = 3
    out = [rect(72, 40, 46, 42, NAVY, rx=8, lw=k),
           shade("M72 70 L118 70 L118 74 Q118 82 110 82 L80 82 Q72 82 72 74 Z")]
    for angle in (-38, -14, 10, 34):
        out.append(rect(-2, 54.5, 54, 13, SKIN, rx=6.5, lw=2.6,
                        transform="rotate(%d 50 61)" % angle))
    out.append(rect(36, 8, 13, 36, SKIN, rx=6.5, lw=2.6, transform="rotate(-20 42 40)"))
    out += [rect(32, 36, 44, 52, SKIN, rx=18, lw=k),
            shade("M70 46 Q76 60 72 76 Q68 86 56 87 L56 84 Q66 80 68 66 Z"),
            path("M42 52 Q48 62 44 74", "none", 2), path("M54 50 Q60 62 56 76", "none", 2),
            rect(66, 36, 10, 50, WHITE, rx=3, lw=k)]
    out += [line("M22 14 L14 6 M70 100 L72 110", 2.4)]
    return out


def pc():
    """Home: the computer on its little desk, wheeled in from the left before it buzzes
    and blows up."""
    out = [F.shadow(55, 147, 46),
           rect(14, 100, 8, 44, WOOD, rx=2, lw=3), rect(88, 100, 8, 44, WOOD, rx=2, lw=3),
           rect(4, 92, 102, 12, WOOD, rx=3, lw=3), shade("M88 94 L104 94 L104 102 L88 102 Z"),
           rect(40, 76, 20, 12, "#C5CCD3", lw=2.4), rect(30, 86, 40, 7, "#C5CCD3", rx=2, lw=2.4),
           rect(8, 24, 84, 56, CASE, rx=6, lw=3),
           rect(15, 31, 70, 42, SCREEN, rx=3, lw=2),
           line("M22 40 L60 40 M22 48 L52 48 M22 56 L66 56 M22 64 L44 64", 2.4, "#7CDB72"),
           path("M70 34 L82 34 L82 46", "none", 2, WHITE),
           rect(74, 84, 28, 8, "#C5CCD3", rx=2, lw=2),
           ellipse(98, 80, 5, 3.5, "#C5CCD3", 2)]
    return out


def phone():
    """Asakusa temple: the public telephone that sprouts from the ground, its handset
    jumping off the hook as it rings."""
    out = [rect(26, 82, 12, 42, METAL, lw=3),
           rect(8, 30, 48, 56, GREEN, rx=8, lw=3),
           shade("M46 32 Q54 34 54 42 L54 76 Q54 84 46 84 Z"),
           rect(14, 38, 36, 10, "#C9F0D2", rx=2, lw=2),
           rect(40, 52, 8, 4, INK, rx=1, lw=0)]
    for row in range(3):
        for col in range(3):
            out.append(rect(15 + col * 8, 53 + row * 8, 6, 5, WHITE, rx=1.5, lw=1.5))
    out.append(group([path("M-22 -2 Q-22 -8 -16 -8 L16 -8 Q22 -8 22 -2 L22 4 L14 4 L14 0 "
                           "L-14 0 L-14 4 L-22 4 Z", DARK, 3)],
                     transform="translate(32 16) rotate(-10)"))
    out += [line("M12 22 Q4 44 12 66", 2),
            path("M6 4 Q2 12 6 18", "none", 2.4), path("M58 2 Q62 10 58 16", "none", 2.4),
            sparkle(58, 30, 4), sparkle(4, 32, 3.5)]
    return out


def plane():
    """Daikanyama: the plane to Milan taking off up to the left. The scripts start it with
    its centre below the stage, so the plane sits in the upper part of its picture."""
    body = [path("M-124 -2 Q-128 -26 -100 -28 L106 -22 L132 -60 L150 -60 L144 -18 "
                 "Q152 -10 150 2 Q146 16 128 18 L-94 22 Q-120 20 -124 -2 Z", WHITE, 3),
            path("M132 -60 L150 -60 L144 -18 L120 -20 Z", BLUE, 3),
            path("M-121 6 Q-40 6 146 4 L140 11 L-100 16 Q-116 13 -121 6 Z", BLUE, 0),
            path("M-12 4 L-46 54 L-24 56 L36 6 Z", "#D9ECF8", 3),
            path("M-16 -18 L-4 -48 L10 -48 L16 -20 Z", "#D9ECF8", 3),
            rect(-34, 20, 34, 15, METAL, rx=7, lw=3),
            path("M-116 -14 L-96 -20 L-96 -8 L-116 -6 Z", SCREEN, 2),
            shade("M-94 22 L128 18 Q146 16 150 2 L142 2 Q132 10 -94 15 Z")]
    for i in range(9):
        body.append(circle(-78 + i * 20, -8, 4, SCREEN, 1.8))
    return [group(body, transform="translate(136 58) rotate(14)")]


def rakurai():
    """Tokyo tower: the lightning bolt from a small storm cloud, its tip on the hero's
    head (it stays on the stage for the rest of the scene). The cloud sits low enough in
    the picture to show under the top of the stage's window."""
    return [path("M16 36 Q6 36 8 27 Q10 18 22 20 Q26 11 40 13 Q50 9 58 16 Q70 12 78 20 "
                 "Q92 18 92 29 Q94 38 82 38 Z", STORM, 3),
            line("M24 33 Q44 36 62 33", 2, WHITE),
            path("M56 38 L38 62 L51 62 L36 84 L49 84 L45 98 L70 68 L57 68 L72 46 L58 46 "
                 "L65 38 Z", YELLOW, 3),
            line("M30 90 L22 94 M66 90 L76 94 M36 98 L28 98 M62 98 L72 98", 2.4)]


def _shop_front(wall, awning, awning_stripe, trim, window_things, top):
    k = F.stage_lw(0.8)
    d = k * 2 / 3
    out = [F.shadow(50, 196, 44),
           rect(6, 40, 88, 154, wall, rx=4, lw=k),
           shade("M76 42 L92 42 L92 192 L76 192 Z"),
           rect(2, 30, 96, 14, trim, rx=3, lw=k)]
    out += top
    out += [rect(12, 72, 76, 52, "#D9ECF8", rx=3, lw=k)]
    out += window_things
    out += [path("M8 54 L92 54 L96 70 L4 70 Z", awning, k)]
    for x in range(12, 92, 16):
        out.append(path("M%d 54 L%d 54 L%d 70 L%d 70 Z" % (x, x + 8, x + 9, x - 1), awning_stripe, 0))
    out.append(path("M8 54 L92 54 L96 70 L4 70 Z", "none", k))
    out += [rect(30, 136, 40, 58, WOOD, rx=4, lw=k), rect(36, 142, 28, 22, "#D9ECF8", rx=2, lw=d),
            circle(62, 170, 3, YELLOW, d), rect(26, 190, 48, 6, trim, rx=2, lw=d)]
    return out


def shop_a():
    """Daikanyama: the left boutique, smart and expensive: a dress in the window."""
    d = F.stage_lw(0.8) * 2 / 3
    window = [path("M40 80 L60 80 L66 120 L34 120 Z", PINK, d), circle(50, 78, 5, SKIN, d),
              line("M50 120 L50 124", d), sparkle(76, 86, 5, YELLOW, d)]
    top = [star(50, 18, 9, YELLOW, d)]
    return _shop_front(SHOP_WALL, BLUE, WHITE, "#7FB3E8", window, top)


def shop_b():
    """Daikanyama: the right boutique, very expensive: gold walls, a crown on top, a gown
    and jewels in the window, a red carpet at the door (where the basin waits)."""
    d = F.stage_lw(0.8) * 2 / 3
    window = [path("M42 80 L58 80 L70 122 L30 122 Z", "#8C7BD8", d), circle(50, 78, 5, SKIN, d),
              circle(22, 112, 5, "#7FE0F0", d), circle(78, 110, 6, RED, d),
              sparkle(24, 84, 5, WHITE, d), sparkle(78, 88, 5, YELLOW, d)]
    top = [path("M28 30 L30 8 L40 18 L50 2 L60 18 L70 8 L72 30 Z", YELLOW, F.stage_lw(0.8)),
           circle(50, 2, 3.5, RED, d), sparkle(16, 16, 6, YELLOW, d), sparkle(86, 14, 6, YELLOW, d)]
    out = _shop_front(GOLD_WALL, RED, YELLOW, YELLOW, window, top)
    out.insert(1, path("M20 200 L80 200 L74 190 L26 190 Z", RED, d))
    return out


def taiya():
    """Home front: the tyre that drops out of the sky onto the hero's head."""
    return [path("M2 22 A36 19 0 1 0 74 22 A36 19 0 1 0 2 22 Z M22 20 A16 7 0 1 1 54 20 "
                 "A16 7 0 1 1 22 20 Z", RUBBER, 3, fill_rule="evenodd"),
            path("M4 26 Q38 48 72 26", "none", 2, "#6B6B78"),
            line("M10 32 L13 27 M20 36 L22 31 M32 39 L33 34 M44 39 L44 34 M56 36 L55 31 "
                 "M66 32 L64 27", 2, "#6B6B78"),
            path("M14 12 Q24 6 36 5", "none", 2.4, WHITE)]


def tarai():
    """Home front, Daikanyama, Yokohama: the metal wash basin, upside down as it lands on
    the hero's head."""
    return [ellipse(36, 30, 33, 7, METAL, 3),
            path("M10 28 L18 8 Q36 2 54 8 L62 28 Q36 36 10 28 Z", METAL, 3),
            ellipse(36, 8, 18, 4, "#D5DEE6", 2.4),
            shade("M48 8 Q56 10 60 28 Q54 31 48 32 Q52 18 48 8 Z"),
            path("M20 24 L25 12", "none", 3, WHITE)]


def tissu_1():
    """Shinjuku: the pocket tissue pack (a maid cafe advert on it) flung at the viewer, its
    tissues flying out. Same
    frame as the tissue man (the scripts swap the picture on his sprite); the pack sits
    left of the middle so that at three times its size it stays in view."""
    k = F.stage_lw(0.8)
    d = k * 2 / 3
    pack = [rect(-32, -22, 64, 44, PINK, rx=8, lw=k),
            path("M-20 -22 Q-10 -34 0 -24 Q10 -36 20 -22 Z", WHITE, d),
            rect(-24, -12, 48, 26, WHITE, rx=4, lw=d),
            heart(0, 0, 7, PINK, d), shade("M22 -18 Q30 -16 30 -6 L30 10 Q30 20 20 20 Z")]
    tissues = [path("M-10 -8 Q0 -16 10 -8 Q14 0 8 8 Q0 2 -8 8 Q-14 0 -10 -8 Z", WHITE, d)]
    return [group(tissues, transform="translate(96 52) rotate(20)"),
            group(tissues, transform="translate(104 104) rotate(-30) scale(0.8)"),
            group(tissues, transform="translate(80 30) rotate(-10) scale(0.7)"),
            group(pack, transform="translate(46 90) rotate(-12) scale(1.2)")]


def tongu():
    """Daikanyama bakery: the bread tongs flung at the hero."""
    k = F.stage_lw(0.8)
    d = k * 2 / 3
    return [path("M8 18 Q2 18 2 12 Q4 6 10 8 L78 4 Q84 4 86 8 L84 12 L16 14 Z", METAL, k),
            path("M8 18 Q2 18 2 24 Q4 30 10 28 L78 32 Q84 32 86 28 L84 24 L16 22 Z", METAL, k),
            path("M74 4 L88 2 M74 32 L88 34", "none", d),
            line("M28 9 L60 7", d, WHITE), circle(8, 18, 4, "#7D8A96", d)]


def _bottle(cap, label, mark):
    """A bottle of water on a plinth that rises out of a trapdoor; the plinth runs down out
    of the stage's window, so only the bottle and the plinth's top show."""
    k = F.stage_lw(0.8)
    d = k * 2 / 3
    return [rect(8, 84, 54, 70, "#F4F1EA", lw=k), shade("M48 88 L60 88 L60 152 L48 152 Z"),
            rect(2, 76, 66, 12, "#D8D2C4", rx=3, lw=k),
            rect(27, 4, 16, 10, cap, rx=3, lw=k),
            path("M29 14 L41 14 Q43 21 53 27 Q57 31 57 39 L57 70 Q57 76 51 76 L19 76 Q13 76 13 70 "
                 "L13 39 Q13 31 17 27 Q27 21 29 14 Z", WATER, k),
            rect(13, 42, 44, 20, label, lw=d), mark,
            line("M20 32 L20 70", d, WHITE), shade("M49 31 Q57 35 57 41 L57 70 Q55 74 49 74 Z")]


def water_a():
    """Tokyo tower: the right-hand bottle (the one that calls the lightning)."""
    return _bottle(YELLOW, RED, star(35, 52, 7, WHITE, 1.6))


def water_b():
    """Tokyo tower: the left-hand bottle."""
    return _bottle(BLUE, BLUE, path("M35 44 Q42 52 41 56 Q40 61 35 61 Q30 61 29 56 Q28 52 35 44 Z",
                                    WHITE, 1.6))


THINGS = [
    ("item_kuri", 40, 36, "the roasted chestnut (yokohama)", kuri),
    ("item_omurise_0", 140, 90, "the omelette rice (shinjuku cafe)", omurise_0),
    ("item_osaisen", 110, 70, "the offering box (asakusa temple)", osaisen),
    ("item_par", 120, 120, "the open hand of paper (sky tree top)", par),
    ("item_pc", 110, 150, "the computer on its desk (home)", pc),
    ("item_phone", 64, 124, "the ringing public telephone (asakusa temple)", phone),
    ("item_plane", 300, 200, "the plane to Milan (daikanyama)", plane),
    ("item_rakurai", 100, 100, "the lightning (tokyo tower)", rakurai),
    ("item_shop_a", 100, 200, "the expensive boutique (daikanyama)", shop_a),
    ("item_shop_b", 100, 200, "the very expensive boutique (daikanyama)", shop_b),
    ("item_taiya", 76, 44, "the falling tyre (home front)", taiya),
    ("item_tarai", 72, 40, "the falling basin", tarai),
    ("item_tissu_1", 144, 180, "the tissue pack flung (shinjuku)", tissu_1),
    ("item_tongu", 90, 36, "the bread tongs (daikanyama)", tongu),
    ("item_water_a", 70, 150, "the right bottle of water (tokyo tower)", water_a),
    ("item_water_b", 70, 150, "the left bottle of water (tokyo tower)", water_b),
]


def main():
    for name, w, h, what, draw in THINGS:
        body = draw()
        write(name, w, h, body if isinstance(body, list) else [body],
              note="assets/art/_draw/draw_items_b_things.py (%s)" % what)


if __name__ == "__main__":
    main()
