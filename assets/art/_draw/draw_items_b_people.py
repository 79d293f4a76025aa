"""The ordinary people who walk onto the stage (lady, maid, drinking man, policeman, tissue
man, the unknown creature). Each is drawn in a 120 x 150 frame like the hero's, feet on
y 146, looking to the right, where the hero stands; the table at the end says how far the
frame is blown up so that at the scripts' scale the figure is about the hero's height."""

from kit import (BLUE, INK, METAL, NAVY, PINK, RED, SKIN, WHITE, YELLOW, circle, ellipse, group,
                 heart, limb, line, path, rect, shade, sparkle, star, write)
import folk_b as F

GREY = "#7D8A96"
DARK = "#2B2B40"
CHESTNUT = "#8A5A3C"
PLUM = "#4A2A44"
MAID_HAIR = "#7A4A2E"
ALIEN = "#C9B8F5"
TONGUE = "#E86A6A"


def _lashes(eyes, lw):
    """A lid arc over each dot eye with a flick at its outer end."""
    out = []
    for i, (x, y) in enumerate(eyes):
        flick = -1 if i == 0 else 1
        out.append(line("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f" % (
            x - 5, y - 4.5, x, y - 8, x + 5, y - 4.5, x + 5 * flick + 2 * flick, y - 6.5)
            if flick > 0 else "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f" % (
                x - 7, y - 6.5, x - 5, y - 4.5, x, y - 8, x + 5, y - 4.5), lw))
    return out


def lady_0(k):
    """Shibuya: a pretty young woman with her hair tied up in a ponytail, pink dress."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 30),
           path("M26 28 Q0 32 4 66 Q6 82 16 88 Q14 64 32 44 Z", CHESTNUT, k),
           circle(27, 34, 6, PINK, d)]
    out += F.legs([((54, 124), (53, 139)), ((67, 124), (69, 139))], SKIN, RED, 9, k)
    out += F.arm([(44, 96), (38, 108), (36, 119)], PINK, 8, lw=k)
    out += [rect(24, 112, 18, 15, YELLOW, rx=4, lw=d), line("M28 112 Q33 104 38 112", d)]
    out += [path("M44 88 L76 88 Q80 88 81 94 L88 128 Q60 134 32 128 L39 94 Q40 88 44 88 Z", PINK, k),
            shade("M74 92 L86 127 Q80 129 74 129 Z"),
            line("M46 108 L74 108", d, WHITE)]
    out += F.arm([(76, 96), (83, 108), (86, 119)], PINK, 8, lw=k)

    def face(kk):
        dd = kk * 2 / 3
        f = F.head(60, 50, 40, lw=kk)
        f.append(path("M20 50 C16 18 40 8 62 9 C86 8 104 22 100 50 C96 36 88 28 78 26 "
                      "C70 34 52 36 40 30 C32 34 24 40 20 50 Z", CHESTNUT, kk))
        f += F.dot_eyes([(53, 56), (77, 56)], 4.2)
        f += _lashes([(53, 56), (77, 56)], dd)
        f += F.cheeks([(44, 68), (88, 68)])
        f.append(path("M62 72 Q67 78 72 72 Z", TONGUE, dd))
        return f

    out.append(F.head_group(face, k))
    return out


def lady_1(k):
    """Tokyo bar: a glamorous lady in a red dress with a cocktail, in a smaller frame
    (110 x 120) so that at the script's lower place her feet stay inside the stage."""
    out = [F.shadow(55, 117, 26),
           path("M22 34 C14 58 14 80 24 94 L86 94 C96 80 96 58 88 34 Z", PLUM, 3)]
    out += F.legs([((48, 98), (47, 110)), ((60, 98), (62, 110))], SKIN, RED, 8, 3, 7.5, 4.2)
    out += F.arm([(42, 78), (36, 90), (38, 99)], SKIN, 7, hand_r=5)
    out += [path("M41 72 L69 72 Q73 72 73 78 L78 104 Q55 110 32 104 L37 78 Q37 72 41 72 Z", RED, 3),
            shade("M68 76 L76 103 Q72 105 68 105 Z"),
            path("M49 90 L58 106", "none", 2)]
    out += F.arm([(68, 78), (80, 74), (88, 64)], SKIN, 7, hand_r=5)
    out += [path("M84 40 L102 40 L93 52 Z", "#CFEFFF", 2, fill_opacity=0.9),
            path("M86 43 L100 43 L93 51 Z", PINK, 0), line("M93 52 L93 62 M88 63 L98 63", 2),
            circle(99, 40, 2.5, RED, 1.5)]
    out += F.head(55, 40, 32)
    out.append(path("M22 44 C18 12 40 4 58 6 C80 6 94 20 90 44 C86 30 78 22 66 20 "
                    "C60 30 44 32 34 26 C28 32 24 38 22 44 Z", PLUM, 3))
    out.append(path("M88 30 Q98 44 90 58 Q96 44 86 36 Z", PLUM, 2))
    out.append(circle(26, 52, 3, YELLOW, 1.5))
    out += [circle(48, 45, 3.6, INK, 0), circle(68, 45, 3.6, INK, 0)]
    out += _lashes([(48, 45), (68, 45)], 2)
    out += F.cheeks([(40, 54), (74, 54)], 4.5, 2.6, 0.7)
    out.append(path("M54 56 Q60 63 67 55 Q60 58 54 56 Z", RED, 1.6))
    out.append(circle(44, 58, 1.1, INK, 0))
    return out


def men_0(k):
    """Tokyo bar: a flushed middle-aged man with his tie round his head, raising a beer."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 32)]
    out += F.legs([((52, 124), (50, 139)), ((68, 124), (70, 139))], GREY, INK, 11, k)
    out += F.arm([(42, 97), (36, 109), (44, 118)], WHITE, 8, lw=k)
    out += [rect(36, 88, 48, 38, WHITE, rx=14, lw=k),
            shade("M76 92 Q83 98 83 106 L83 118 Q82 124 76 125 Z"),
            path("M52 89 L60 96 L68 89", "none", d), circle(60, 106, 1.8, INK, 0),
            circle(60, 116, 1.8, INK, 0)]
    out += F.arm([(78, 96), (96, 86), (104, 66)], WHITE, 8, lw=k)
    out += [rect(94, 26, 20, 26, YELLOW, rx=3, lw=k),
            path("M114 32 Q119 32 119 39 Q119 46 114 46", "none", d),
            path("M92 28 Q95 18 102 22 Q108 16 114 24 Q118 26 116 30 L92 30 Z", WHITE, d),
            line("M99 34 L99 46 M107 34 L107 46", d, WHITE),
            path("M100 54 Q104 48 108 54", "none", d)]
    out.append(circle(104, 60, 6, SKIN, k))

    def face(kk):
        dd = kk * 2 / 3
        f = F.head(60, 50, 40, lw=kk)
        f += [path("M20 52 C18 38 24 30 30 28 C28 38 30 48 32 56 Z", "#6B6B6B", dd),
              path("M100 52 C102 38 96 30 90 28 C92 38 90 48 88 56 Z", "#6B6B6B", dd),
              path("M40 20 Q48 15 56 17", "none", dd, WHITE),
              path("M22 34 Q60 18 98 34 L98 42 Q60 26 22 42 Z", RED, dd),
              path("M24 36 L8 28 L10 44 Z M24 38 L12 50 L22 54 Z", RED, dd)]
        f.append(path("M46 57 Q51 51 56 57 M70 57 Q75 51 80 57", "none", 2.4))
        f += F.cheeks([(44, 68), (88, 68)], 8, 5, 0.9, "#FF7A6A")
        f.append(path("M56 70 Q66 84 76 70 Z", TONGUE, dd))
        return f

    out.append(F.head_group(face, k))
    return out


def _maid_face(eyes):
    def face(kk):
        dd = kk * 2 / 3
        f = [path("M24 40 Q4 52 10 84 Q14 96 24 100 Q20 78 30 58 Z", MAID_HAIR, kk),
             path("M96 40 Q116 52 110 84 Q106 96 96 100 Q100 78 90 58 Z", MAID_HAIR, kk),
             circle(24, 44, 5, PINK, dd), circle(96, 44, 5, PINK, dd)]
        f += F.head(60, 50, 40, lw=kk, ears=False)
        f.append(path("M20 52 C16 18 40 8 60 9 C82 8 104 20 100 52 C92 40 84 34 76 30 "
                      "C70 38 60 40 52 32 C44 40 32 42 20 52 Z", MAID_HAIR, kk))
        f.append(path("M30 20 Q60 2 90 20 L86 28 Q60 12 34 28 Z", WHITE, dd))
        f += [circle(40 + i * 10, 13 - (2 if i in (1, 2, 3) else 0), 4, WHITE, dd) for i in range(5)]
        if eyes == "open":
            f += F.dot_eyes([(52, 56), (76, 56)], 4.2)
            f += _lashes([(52, 56), (76, 56)], dd)
            f += F.open_mouth(66, 70, 12, 6, dd)
        else:
            f.append(path("M46 57 Q52 50 58 57 M70 57 Q76 50 82 57", "none", 2.4))
            f.append(F.smile(66, 70, 12, dd, 6))
        f += F.cheeks([(44, 68), (88, 68)], 6, 3.5, 0.8)
        return f
    return face


def _maid_dress(k, d):
    return [path("M44 88 L76 88 Q82 88 83 96 L92 130 Q60 138 28 130 L37 96 Q38 88 44 88 Z", DARK, k),
            path("M30 128 Q60 136 90 128 L91 133 Q60 142 29 133 Z", WHITE, d),
            path("M48 90 L72 90 L76 128 Q60 132 44 128 Z", WHITE, d),
            path("M50 96 Q60 100 70 96", "none", d),
            path("M54 88 L60 92 L66 88 L66 96 L60 92 L54 96 Z", PINK, d),
            circle(40, 94, 8, DARK, k), circle(80, 94, 8, DARK, k)]


def meido_0(k):
    """Shinjuku: the maid who rises from the ground, waving the hero into her cafe."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 30)]
    out += F.legs([((53, 126), (52, 139)), ((67, 126), (68, 139))], WHITE, DARK, 9, k)
    out += F.arm([(44, 96), (36, 108), (42, 118)], DARK, 8, lw=k)
    out += _maid_dress(k, d)
    out += F.arm([(80, 96), (96, 88), (106, 72)], DARK, 8, lw=k)
    out.append(F.head_group(_maid_face("open"), k))
    out += [heart(112, 52, 5, PINK, d), heart(110, 36, 3.5, PINK, d)]
    return out


def meido_1(k):
    """Shinjuku cafe: the same maid bowing deeply to her master (same frame as meido_0, so
    the sprite keeps its place when the scripts swap the picture)."""
    d = k * 2 / 3
    out = [F.shadow(56, 147, 30)]
    out += F.legs([((46, 126), (45, 139)), ((60, 126), (61, 139))], WHITE, DARK, 9, k)
    upper = _maid_dress(k, d)
    upper += F.arm([(44, 96), (50, 110), (58, 116)], DARK, 8, lw=k)
    upper += F.arm([(76, 96), (70, 110), (63, 117)], DARK, 8, lw=k)
    upper.append(F.head_group(_maid_face("closed"), k))
    out.append(group(upper, transform="translate(-14 0) rotate(18 60 124)"))
    out += [heart(22, 40, 5, PINK, d), sparkle(14, 64, 5, YELLOW, d)]
    return out


def police(k):
    """The officer of every arrest: navy uniform and cap, reaching for the hero's arm."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 30)]
    out += F.legs([((52, 124), (50, 139)), ((68, 124), (70, 139))], NAVY, INK, 11, k)
    out += F.arm([(44, 96), (38, 108), (36, 120)], NAVY, 8, lw=k)
    out += F.torso(40, 88, 40, 38, NAVY, k)
    out += [path("M53 89 L60 97 L67 89", "none", d, WHITE), rect(40, 114, 40, 6, DARK, lw=d),
            rect(56, 113, 8, 8, YELLOW, rx=1.5, lw=d * 0.8), star(70, 100, 5, YELLOW, d * 0.8)]
    out += F.arm([(76, 96), (94, 94), (110, 92)], NAVY, 8, lw=k)

    def face(kk):
        dd = kk * 2 / 3
        f = F.head(60, 50, 40, lw=kk)
        f += [path("M19 40 C17 12 40 2 60 2 C80 2 103 12 101 40 Z", NAVY, kk),
              path("M50 39 Q74 46 106 38 L102 34 Q76 40 50 34 Z", DARK, dd),
              rect(20, 34, 80, 8, DARK, rx=3, lw=dd), star(60, 22, 6, YELLOW, dd * 0.8)]
        f += F.dot_eyes([(53, 58), (77, 58)], 4)
        f.append(line("M46 50 L58 52 M72 52 L84 50", 2.4))
        f += F.cheeks([(44, 70), (88, 70)], 5, 3, 0.45)
        f.append(line("M61 75 L73 75", dd))
        return f

    out.append(F.head_group(face, k))
    return out


def tissu_0(k):
    """Shinjuku: the eager tissue man rushing in with a pack held out at arm's length."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 32)]
    out += F.speed_lines(14, (96, 110, 124), 12, d)
    out += F.legs([((52, 122), (40, 138)), ((68, 122), (78, 138))], GREY, INK, 11, k)
    out += F.arm([(44, 96), (34, 104), (26, 96)], WHITE, 8, lw=k)
    out += F.torso(40, 88, 40, 38, WHITE, k)
    out += [path("M40 98 Q40 88 50 88 L54 88 L54 126 L40 126 Z", YELLOW, d),
            path("M80 98 Q80 88 70 88 L66 88 L66 126 L80 126 Z", YELLOW, d),
            line("M40 110 L54 110 M66 110 L80 110", d)]
    out += F.arm([(76, 96), (94, 96), (104, 96)], WHITE, 8, lw=k, hand=False)
    out += [rect(96, 82, 22, 15, PINK, rx=3, lw=d), heart(107, 89.5, 3.5, WHITE, d * 0.6),
            circle(103, 97, 6, SKIN, k)]

    def face(kk):
        dd = kk * 2 / 3
        f = F.head(60, 50, 40, lw=kk)
        f += [path("M19 42 C17 14 40 4 60 4 C80 4 103 14 101 42 Z", BLUE, kk),
              path("M60 38 Q84 44 110 36 L106 32 Q84 38 60 32 Z", BLUE, dd),
              rect(20, 36, 80, 7, WHITE, rx=3, lw=dd)]
        f += F.dot_eyes([(54, 57), (78, 57)], 4)
        f.append(line("M48 49 L58 47 M73 47 L83 49", dd))
        f += F.cheeks([(45, 68), (88, 68)], 6, 3.5, 0.7)
        f += F.open_mouth(68, 70, 14, 7, dd)
        f.append(path("M30 52 Q27 58 30 61 Q34 58 31 52 Z", "#9FD8FF", dd * 0.7))
        return f

    out.append(F.head_group(face, k))
    return out


def michi(k):
    """Yokohama: the creature from an unknown planet, holding up its light sword."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 30)]
    out += F.legs([((52, 124), (50, 139)), ((68, 124), (70, 139))], METAL, GREY, 11, k)
    out += F.arm([(44, 96), (36, 108), (34, 120)], METAL, 8, ALIEN, k)
    out += F.torso(40, 88, 40, 38, METAL, k)
    out += [rect(40, 112, 40, 6, YELLOW, lw=d), circle(60, 100, 5, BLUE, d)]
    out += [path("M99 96 L114 12", "none", 14, "#9FE3FF", stroke_opacity=0.55),
            limb([(99, 96), (114, 12)], WHITE, 6, d),
            rect(93, 94, 10, 20, GREY, rx=3, lw=d, transform="rotate(10 98 104)")]
    out += F.arm([(76, 96), (88, 106), (97, 104)], METAL, 8, ALIEN, k)

    def face(kk):
        dd = kk * 2 / 3
        f = [line("M44 22 Q36 8 28 2", dd), circle(28, 4, 4, YELLOW, dd),
             line("M76 22 Q84 8 92 2", dd), circle(92, 4, 4, YELLOW, dd)]
        f += F.head(60, 50, 40, ALIEN, kk, ears=False)
        f += [circle(54, 54, 7, INK, 0), circle(52, 51, 2.4, WHITE, 0),
              circle(78, 54, 7, INK, 0), circle(76, 51, 2.4, WHITE, 0),
              ellipse(67, 72, 4, 3, INK, 0)]
        f += F.cheeks([(42, 68), (90, 66)], 5.5, 3, 0.6, PINK)
        return f

    out.append(F.head_group(face, k))
    return out


# name, canvas width and height, stage scale the scripts give, what it shows, drawing.
# A figure is drawn in the 120 x 150 frame and blown up to fill its canvas, so that at the
# scripts' scale it stands about as tall as the hero; its lines come out at 3 units.
PEOPLE = [
    ("item_lady_0", 136, 170, 0.8, "the lady with a ponytail (shibuya)", lady_0),
    ("item_lady_1", 110, 120, 1.0, "the glamorous lady in the bar (tokyo)", lady_1),
    ("item_men_0", 144, 180, 0.8, "the man toasting his dream (tokyo)", men_0),
    ("item_meido_0", 136, 170, 0.8, "the maid waving (shinjuku)", meido_0),
    ("item_meido_1", 136, 170, 0.8, "the maid bowing (shinjuku)", meido_1),
    ("item_police", 144, 180, 0.8, "the police officer of an arrest", police),
    ("item_tissu_0", 144, 180, 0.8, "the tissue man holding out a pack (shinjuku)", tissu_0),
    ("item_michi", 136, 170, 0.8, "the creature with the light sword (yokohama)", michi),
]


def main():
    for name, w, h, scale, what, draw in PEOPLE:
        grow = w / 120.0 if draw is not lady_1 else 1.0
        body = draw(round(3.0 / (scale * grow), 2))
        if grow != 1.0:
            body = [group(body, transform="scale(%s)" % round(grow, 4))]
        write(name, w, h, body, note="assets/art/_draw/draw_items_b_people.py (%s)" % what)


if __name__ == "__main__":
    main()
