"""Batch A of the stage props that are people: the Asakusa gentleman and tourist, the bun
seller of Chinatown in two moods, the grandmother of the train, the sky tree's gatekeeper
and its demon lord. Each is built in the hero's 120 x 150 frame (items_a_people) and grown
into a canvas whose height puts his feet on the hero's ground line once the page's scale
is applied: a figure shown at 0.8 from the hero's centre height needs 176 units, so it is
drawn 1.1 times the hero's frame and comes out at 0.88 of his height on the stage."""

from kit import (BLUE, GREEN, INK, METAL, RED, SKIN, TAN, WHITE, WOOD, YELLOW, circle, ellipse,
                 group, limb, line, path, rect, shade, sweat, write)
import items_a_people as L

FRAME = 1.1            # figure frame scale inside a 176-high canvas
TOP = 11               # frame top in the canvas: shoes end on y 172.7
LW = L.stage_lw(0.8, FRAME)
K = 1 / (0.8 * FRAME)  # detail lines kept at 2 units on the stage

DARK = "#2B2B40"
COAT = "#8A5A3C"       # the gentleman's old-fashioned brown suit
PALE_HAIR = "#E8D9A8"
TOURIST_SHIRT = "#4FA3D9"  # as on the Asakusa staff-roll snapshot
BLOND = "#F2C94C"
KHAKI = "#CDA86A"
CARDIGAN = "#B58BD8"   # the grandmother of the staff-roll snapshot
GREY_HAIR = "#D9D9D9"
SKIRT = "#6A5C8C"
DEMON_SKIN = "#B07ED0"  # the demon lord of the endings
DEMON_SUIT = "#8E4FB0"
DEMON_CAPE = "#5B2A6E"
HORN = "#F4F1EA"
BAMBOO = "#E0B070"
BAMBOO_LINE = "#A86B34"
BUN = "#FFF6E6"
# Both bun-seller pictures share one canvas and one place in it, so that changing the
# sprite's picture leaves him standing where he stood; the room on the right is for the
# swing.
COOK_W, COOK_LEFT = 184, 9

L.ARMS["cane_l"] = ([(34, 108), (27, 121)], [(84, 108), (87, 120)])
L.ARMS["map"] = ([(33, 110), (30, 117)], [(87, 110), (90, 117)])
L.ARMS["tray"] = ([(32, 110), (28, 116)], [(88, 110), (92, 116)])
L.ARMS["swing"] = ([(64, 104), (104, 88)], [(94, 108), (114, 98)])
L.ARMS["claws"] = ([(28, 104), (16, 92)], [(92, 104), (104, 92)])


def in_canvas(elements, width, left=None):
    if left is None:
        left = round((width - 120 * FRAME) / 2, 2)
    return L.placed(elements, left, TOP, FRAME)


def ijin():
    """Asakusa: the foreign gentleman in an old-fashioned suit, top hat and cane."""
    hat = "#4A3426"
    cane = [limb([(27, 108), (24, 146)], WOOD, 4, LW * 0.8),
            limb([(27, 110), (28, 103), (35, 102)], WOOD, 4, LW * 0.8)]
    tails = path("M42 112 L33 140 L52 134 Z M78 112 L87 140 L68 134 Z", COAT, LW)
    front = [path("M51 89 L60 106 L69 89 Z", WHITE, LW * 0.7),
             path("M53 91 L60 95 L53 99 Z M67 91 L60 95 L67 99 Z", RED, 2 * K),
             circle(60, 95, 2.2, RED, 1.6 * K),
             line("M51 89 L57 110 M69 89 L63 110", 2 * K),
             circle(60, 114, 2, YELLOW, 1.4 * K), circle(60, 121, 2, YELLOW, 1.4 * K)]
    hat_and_face = [
        path("M63 63 Q57 59 51 62 Q46 66 42 62 Q44 70 53 69 Q59 68 63 65 Q67 68 73 69 "
             "Q82 70 84 62 Q80 66 75 62 Q69 59 63 63 Z", PALE_HAIR, 2 * K),
        path("M38 17 L41 -7 Q60 -11 79 -7 L82 17 Z", hat, LW),
        rect(39.5, 6, 41, 7, RED, lw=2 * K),
        ellipse(60, 17, 38, 6, hat, LW),
        line("M46 -3 L45 4", 2 * K, "#6B4D3A")]
    body = L.person(COAT, "#7D8A96", INK, SKIN, "short", PALE_HAIR, "smile", "cane_l", "stand",
                    LW, behind=cane + [tails], over_body=front, over_head=hat_and_face, k=K)
    return [in_canvas(body, 150)]


def gaikokujin():
    """Asakusa: the foreign tourist with an open map, lost and puzzled."""
    pack = [rect(29, 88, 62, 40, GREEN, rx=12, lw=LW)]
    shorts = path("M41 116 L79 116 L81 134 L62 134 L60 128 L58 134 L39 134 Z", KHAKI, LW)
    straps = [line("M46 90 L46 116 M74 90 L74 116", 4 * K, "#2D7D44"),
              line("M48 90 Q60 104 72 90", 2 * K)]
    camera = [rect(52, 100, 16, 11, DARK, rx=3, lw=2 * K), circle(60, 105.5, 3.6, METAL, 1.4 * K)]
    paper = group([rect(28, 106, 64, 30, "#FFF6E6", rx=2, lw=LW * 0.8),
                   line("M49 106 L49 136 M71 106 L71 136", 1.6 * K, "#B7A88E"),
                   path("M30 128 Q44 118 56 124 Q70 130 90 114", "none", 3 * K, BLUE),
                   circle(64, 116, 3, RED, 1.4 * K)], transform="rotate(-4 60 120)")
    mark = [limb([(104, 10), (106, 2), (114, 0), (120, 6), (118, 14), (112, 17), (112, 23)], BLUE,
                 4, 2 * K),
            circle(112, 30, 3, BLUE, 1.6 * K)]
    body = L.person(TOURIST_SHIRT, SKIN, WHITE, SKIN, "wavy", BLOND, "puzzled", "map", "stand",
                    LW, behind=pack, over_body=[shorts] + straps + camera + [paper],
                    over_head=mark + [sweat(24, 34)], arms_in_front=True, k=K)
    return [in_canvas(body, 150)]


def _cook(face, arm_pose, held, marks=(), hands_over=()):
    cap = [path("M24 30 Q22 4 60 4 Q98 4 96 30 Q60 22 24 30 Z", DARK, LW),
           circle(60, 3, 5, RED, 2 * K)]
    moustache = path("M63 64 Q56 61 50 65 Q55 69 63 66 Q71 69 76 65 Q70 61 63 64 Z", "#2B2B2B",
                     1.6 * K)
    collar = [rect(49, 85, 22, 7, WHITE, rx=2, lw=2 * K)]
    frogs = [line("M54 %d L66 %d" % (y, y), 2.4 * K, RED) for y in (99, 108, 117)]
    frogs += [circle(60, y, 2.2, RED, 1.2 * K) for y in (99, 108, 117)]
    body = L.person(WHITE, DARK, INK, SKIN, "short", "#2B2B2B", face, arm_pose, "apart", LW,
                    over_body=collar + frogs, over_head=cap + [moustache] + list(marks) +
                    list(held) + list(hands_over), k=K)
    return [in_canvas(body, COOK_W, COOK_LEFT)]


def _steamer(cx, cy, angle=0):
    """A round bamboo steamer seen from the side, two buns on top."""
    out = []
    for bx in (cx - 15, cx + 13):
        out += [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            bx - 13, cy - 8, bx - 12, cy - 24, bx, cy - 24, bx + 12, cy - 24, bx + 13, cy - 8),
            BUN, LW * 0.8),
            line("M%s %s Q%s %s %s %s" % (bx - 4, cy - 19, bx, cy - 23, bx + 4, cy - 19),
                 1.6 * K)]
    out += [rect(cx - 32, cy - 10, 64, 22, BAMBOO, rx=6, lw=LW),
            line("M%s %s L%s %s" % (cx - 31, cy + 1, cx + 31, cy + 1), 2 * K, BAMBOO_LINE),
            shade("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (cx + 18, cy - 9, cx + 26, cy - 9,
                                                          cx + 31, cy - 8, cx + 31, cy + 4,
                                                          cx + 18, cy + 11))]
    return [group(out, transform="rotate(%s %s %s)" % (angle, cx, cy) if angle else None)]


def _steam(points):
    return [line("M%s %s q-4 -5 0 -10 q4 -5 0 -10" % p, 2.2 * K, METAL) for p in points]


def chuka_man_0():
    """Yokohama: the bun seller of Chinatown, beaming, his steamer of buns held out."""
    hands = [circle(28, 117, 6, SKIN, LW), circle(92, 117, 6, SKIN, LW)]
    return _cook("beam", "tray", _steam([(44, 96), (74, 96)]) + _steamer(60, 118),
                 hands_over=hands)


def chuka_man_1():
    """Yokohama: the bun seller in a rage, swinging his steamer at the hero."""
    vein = path("M24 20 Q30 22 30 16 M36 16 Q34 22 40 22 M40 28 Q34 26 34 32 M30 32 Q30 26 24 28",
                "none", 2.6 * K, RED)
    swish = [line("M104 26 Q130 26 146 50", 2.4 * K), line("M102 40 Q122 42 134 60", 2.4 * K)]
    hands = [circle(104, 88, 6, SKIN, LW), circle(114, 98, 6, SKIN, LW)]
    return _cook("angry", "swing", swish + _steamer(126, 86, 24), marks=[vein], hands_over=hands)


def baba():
    """Tachikawa: the small grandmother of the train, bent over her cane, staring."""
    frame, left, top = 0.8, 12, 0.0
    lw = L.stage_lw(0.8, frame)
    k = 1 / (0.8 * frame)
    glasses = [circle(51, 54, 8.5, "none", 2 * k), circle(75, 54, 8.5, "none", 2 * k),
               line("M59.5 54 L66.5 54", 2 * k)]
    upper = (L.arms("hold", CARDIGAN, SKIN, lw)[:2] +
             L.arm(L.SHOULDERS[1], [(88, 110), (94, 121)], CARDIGAN, SKIN, lw) +
             L.torso(CARDIGAN, lw) +
             [circle(60, 100, 2.2, WHITE, 1.4 * k), circle(60, 110, 2.2, WHITE, 1.4 * k)] +
             L.head(SKIN, "bun", GREY_HAIR, "stare", lw, k=k) + glasses)
    cane = [limb([(96, 118), (99, 146)], WOOD, 4, lw * 0.7),
            limb([(96, 120), (95, 112), (88, 111)], WOOD, 4, lw * 0.7)]
    skirt = path("M40 112 L80 112 L88 138 L32 138 Z", SKIRT, lw)
    body = ([ellipse(62, 147, 30, 4, INK, 0, fill_opacity=0.18)] +
            L.legs("stand", SKIN, "#6B4D3A", lw, width=9) + [skirt] + cane +
            [group(upper, transform="rotate(9 60 126)")])
    return [L.placed(body, left, round(top + 122 - 147.5 * frame, 2), frame)]


def bannin():
    """Sky tree: the gatekeeper of the fourth floor, arms folded, daring the hero on."""
    frame = 1.05
    lw = L.stage_lw(1.0, frame)
    k = 1 / frame
    upper_arms = [limb([(30, 96), (24, 114)], TAN, 16, lw),
                  limb([(90, 96), (96, 114)], TAN, 16, lw),
                  circle(30, 96, 11, TAN, lw), circle(90, 96, 11, TAN, lw)]
    chest = [path("M32 92 Q34 86 46 86 L74 86 Q86 86 88 92 L86 128 Q60 134 34 128 Z", GREEN, lw),
             path("M48 86 Q60 98 72 86", "none", 2 * k),
             shade("M80 90 Q86 92 87 100 L85 126 Q80 128 76 128 Z"),
             rect(34, 121, 52, 8, DARK, rx=3, lw=2 * k),
             rect(55, 120, 10, 10, YELLOW, rx=2, lw=2 * k)]
    folded = [limb([(24, 114), (78, 108)], TAN, 16, lw), circle(80, 107, 8, TAN, lw),
              limb([(96, 114), (42, 104)], TAN, 16, lw), circle(40, 103, 8, TAN, lw)]
    band = [rect(17, 29, 86, 9, RED, rx=3, lw=2.4 * k),
            path("M18 32 L6 26 L8 38 Z M18 35 L6 44 L12 46 Z", RED, 2 * k)]
    body = ([ellipse(60, 147, 36, 4, INK, 0, fill_opacity=0.18)] +
            L.legs("apart", "#3D3D4F", INK, lw, width=14) + upper_arms + chest + folded +
            L.head(TAN, "short", "#3A3030", "stern", lw, k=k) + band)
    return [L.placed(body, 7, round(156 - 147.5 * frame, 2), frame)]


def boss():
    """Sky tree: the demon lord Potemkin, horned and caped, claws out, grinning."""
    cape = [path("M34 88 Q12 120 2 148 L118 148 Q108 120 86 88 Z", DEMON_CAPE, LW),
            path("M42 94 Q26 122 18 145 L102 145 Q94 122 78 94 Z", RED, 0),
            path("M22 84 L12 38 L48 80 Z M98 84 L108 38 L72 80 Z", RED, LW)]
    chest = [circle(60, 93, 5.5, YELLOW, 2 * K), circle(60, 93, 2.4, RED, 0),
             line("M46 122 L74 122", 3 * K, YELLOW)]
    horns = [path("M30 22 Q12 6 16 -8 Q26 8 44 12 Z", HORN, LW),
             path("M90 22 Q108 6 104 -8 Q94 8 76 12 Z", HORN, LW)]
    claws = []
    for hx, hy, turn in ((16, 92, -1), (104, 92, 1)):
        for a in (-14, 0, 14):
            claws.append(path("M%s %s L%s %s L%s %s Z" % (
                hx - 2, hy - 5, hx + turn * 3 + a * 0.25, hy - 14, hx + 2, hy - 5), HORN, 1.6 * K,
                transform="rotate(%d %s %s)" % (a, hx, hy)))
    body = L.person(DEMON_SUIT, "#3A1E4A", INK, DEMON_SKIN, None, None, "snarl", "claws",
                    "apart", LW, behind=cape, over_body=chest, over_head=horns, k=K)
    return [in_canvas(claws + body, 160)]


def bike():
    """Shinjuku: a cyclist in a racing helmet, riding a wheelie into the hero. The picture is
    shown at 0.7 from 10 above the hero's centre, so the rear tyre meets his ground line."""
    lw = L.stage_lw(0.7)
    d = 2 / 0.7
    rear, front, crank = (48, 174), (160, 174), (100, 178)
    seat, head_top, head_low = (86, 124), (146, 124), (150, 138)
    out = [ellipse(96, 205, 76, 4, INK, 0, fill_opacity=0.18)]
    wheels = []
    for cx, cy in (rear, front):
        wheels += [circle(cx, cy, 28, "none", 9, INK), circle(cx, cy, 28, "none", 2, "#5A4A40"),
                   circle(cx, cy, 22, "none", 3, METAL)]
        for a in range(0, 180, 30):
            wheels.append(line("M-21 0 L21 0", 2, METAL,
                               transform="translate(%s %s) rotate(%d)" % (cx, cy, a)))
        wheels.append(circle(cx, cy, 4.5, METAL, 2))
    tubes = ("M%s %s L%s %s L%s %s Z M%s %s L84 112 M%s %s L%s %s L%s %s L%s %s M%s %s L%s %s"
             % (rear + crank + seat + crank + seat + head_top + head_low + front + crank +
                head_low))
    frame = [path(tubes, "none", 7 + 2 * lw * 0.7, INK), path(tubes, "none", 7, RED),
             limb([head_top, (144, 110), (158, 106)], METAL, 5, lw * 0.7),
             rect(72, 106, 28, 9, DARK, rx=4, lw=lw * 0.7),
             circle(crank[0], crank[1], 9, METAL, lw * 0.7)]
    far_leg = [limb([(90, 112), (114, 136), (92, 166)], "#24243A", 12, lw * 0.8),
               ellipse(94, 168, 9, 5, WHITE, lw * 0.7)]
    near_leg = [line("M%s %s L110 190" % crank, 4, INK),
                limb([(90, 112), (126, 144), (110, 186)], DARK, 13, lw * 0.8),
                ellipse(114, 188, 10, 5.5, WHITE, lw * 0.7)]
    rider = [limb([(86, 112), (124, 94)], GREEN, 30, lw),
             line("M92 100 L122 86", 3 * d / 2, WHITE),
             limb([(126, 96), (142, 104)], GREEN, 11, lw * 0.8),
             limb([(142, 104), (154, 106)], SKIN, 9, lw * 0.8),
             circle(156, 106, 7, YELLOW, lw * 0.7)]
    grow = 1.0
    helmet = [path("M17 40 Q12 8 58 2 Q102 0 106 40 Q84 26 60 26 Q34 26 17 40 Z", YELLOW, 3.6),
              path("M40 8 Q60 2 82 8 L80 16 Q60 10 42 16 Z", BLUE, 2),
              line("M20 42 Q16 70 44 88", 2, "#6B4D3A")]
    rider_head = group(L.head(SKIN, None, None, "stern", lw / grow, k=1 / (0.7 * grow)) + helmet,
                       transform="translate(%s %s) scale(%s)" % (136 - 60 * grow,
                                                                 58 - 50 * grow, grow))
    out.append(group(far_leg + wheels + frame + rider + near_leg + [rider_head],
                     transform="rotate(-6 48 204)"))
    return out


PICTURES = [
    ("item_ijin", 150, 176, "the foreign gentleman in an old-fashioned suit (asakusa)", ijin),
    ("item_gaikokujin", 150, 176, "the lost tourist with a map (asakusa)", gaikokujin),
    ("item_chuka_man_0", COOK_W, 176, "the bun seller with his steamer (yokohama)", chuka_man_0),
    ("item_chuka_man_1", COOK_W, 176, "the bun seller swinging his steamer (yokohama)",
     chuka_man_1),
    ("item_baba", 116, 124, "the grandmother with a cane (tachikawa)", baba),
    ("item_bannin", 140, 160, "the gatekeeper with folded arms (sky tree)", bannin),
    ("item_boss", 160, 176, "the demon lord (sky tree)", boss),
    ("item_bike", 200, 210, "the cyclist riding a wheelie (shinjuku)", bike),
]


def main():
    for name, w, h, what, draw in PICTURES:
        write(name, w, h, draw(), note="assets/art/_draw/draw_items_a_people.py (%s)" % what)


if __name__ == "__main__":
    main()
