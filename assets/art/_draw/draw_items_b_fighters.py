"""The rough ones: the goalkeeper who grows like a mountain, the two charging wrestlers,
the yakuza, the corn mascot and its punching arm, the zombie and the crowd. The chargers
come in at a low height with no scale, so they are drawn leaning into the run in a low
frame that keeps their feet inside the stage's window."""

from kit import (GREEN, INK, PINK, RED, SKIN, TAN, WHITE, YELLOW, BLUE, circle, ellipse, group,
                 limb, line, path, rect, shade, sparkle, star, write)
import folk_b as F

DARK = "#2B2B40"
HUSK = "#7CC45A"
SILK = "#A86B34"
ZOMBIE = "#9BD68A"
ZOMBIE_SHIRT = "#8C7BB5"
ZOMBIE_LEGS = "#6A5C8C"
SUIT = "#F4F1EA"
HAIR_BLACK = "#2B2B2B"
TONGUE = "#E86A6A"
NAVY_SUIT = "#2F4B7C"
SUIT_GREY = "#7D8A96"
CHARCOAL = "#4A4F5E"
COAT = "#C9B28A"


def keeper():
    """Shibuya pitch: the goalkeeper in yellow, in a wide crouch, gloves ready at his belly where the
    saved ball lands (the scripts put it 40 left of and 60 below his centre). Drawn in the
    hero's frame at twice the size; the lines suit the 0.5 to 1.0 he is shown at."""
    k = 2.5  # 5 units in the 240 x 300 picture
    d = 1.6
    out = [F.shadow(60, 147, 40)]
    out += [limb([(48, 120), (34, 132), (34, 140)], YELLOW, 12, k),
            limb([(72, 120), (86, 132), (86, 140)], YELLOW, 12, k),
            ellipse(30, 143, 10, 5, INK, k), ellipse(90, 143, 10, 5, INK, k),
            line("M28 133 L40 133 M80 133 L92 133", d)]
    out += [rect(34, 112, 52, 16, DARK, rx=6, lw=k)]
    out += [rect(28, 84, 64, 36, YELLOW, rx=14, lw=k),
            shade("M80 88 Q91 92 91 102 L91 112 Q90 119 82 120 Z"),
            path("M50 86 L60 94 L70 86", "none", d),
            rect(54, 98, 12, 12, DARK, rx=2, lw=d)]
    out += [limb([(32, 92), (16, 104), (26, 108)], YELLOW, 10, k),
            limb([(88, 92), (100, 106), (54, 108)], YELLOW, 10, k)]
    out += [circle(27, 105, 8.5, WHITE, k), line("M22 101 L27 106 M26 99 L31 104", d),
            circle(54, 105, 8.5, WHITE, k), line("M51 99 L56 104 M55 98 L60 103", d)]

    def face(kk):
        f = F.head(60, 50, 40, lw=kk)
        f += [path("M20 46 C18 18 40 8 60 9 C82 8 102 18 100 46 C92 34 80 30 60 30 "
                   "C40 30 28 34 20 46 Z", HAIR_BLACK, kk),
              path("M20 42 Q60 28 100 42 L100 48 Q60 34 20 48 Z", WHITE, kk * 0.7)]
        f += F.dot_eyes([(50, 58), (74, 58)], 4.2)
        f.append(line("M40 50 L54 54 M84 50 L70 54", 2.2))
        f += F.cheeks([(40, 70), (86, 70)], 5.5, 3.2, 0.5)
        f.append(line("M54 76 Q62 72 70 76", 1.8))
        return f

    out.append(F.head_group(face, k))
    return group(out, transform="scale(2)")


def wrestler():
    """Shinjuku: the masked wrestler who shoulder-charges the hero, low and fast."""
    k = 3
    out = [F.shadow(86, 99, 58)]
    out += F.speed_lines(18, (30, 46, 62), 14, 2.4)
    out += [limb([(92, 44), (72, 28), (54, 22)], TAN, 13, k), circle(52, 22, 8, TAN, k)]
    out += [limb([(58, 68), (38, 80), (20, 90)], TAN, 15, k),
            ellipse(16, 93, 10, 6, RED, k, transform="rotate(-20 16 93)")]
    out += [rect(56, 38, 60, 36, TAN, rx=18, lw=k, transform="rotate(-18 86 56)"),
            shade("M104 40 Q116 44 114 56 Q110 70 96 74 Q108 60 104 40 Z"),
            line("M84 50 Q92 56 102 52", 2)]
    out += [limb([(68, 72), (88, 82), (96, 92)], TAN, 15, k),
            ellipse(102, 94, 10, 6, RED, k)]
    out += [path("M50 56 L72 48 L80 72 Q66 82 56 78 Z", RED, k),
            line("M54 64 L74 57", 2, YELLOW)]
    out += [circle(132, 42, 28, RED, k),
            shade("M150 22 A28 28 0 0 1 134 70 A25 25 0 0 0 150 22 Z"),
            path("M110 32 Q120 16 132 18 Q146 16 156 28 L150 34 Q140 24 132 26 Q120 24 114 36 Z",
                 YELLOW, 2),
            path("M116 42 Q124 32 134 40 Q126 50 116 42 Z", WHITE, 2),
            path("M138 40 Q148 32 156 42 Q148 50 138 40 Z", WHITE, 2),
            circle(128, 41, 3.4, INK, 0), circle(149, 41, 3.4, INK, 0),
            path("M126 56 Q138 50 152 56 Q150 68 138 69 Q126 68 126 56 Z", SKIN, 2),
            path("M132 58 Q139 55 146 58 Q144 65 139 65 Q133 65 132 58 Z", INK, 0),
            ellipse(139, 62.5, 3, 1.6, TONGUE, 0)]
    out += [limb([(104, 54), (112, 70), (122, 76)], TAN, 13, k), circle(124, 76, 8, TAN, k)]
    return out


def wrestler_black():
    """Sky tree top: the wrestler in black running in with a lariat, arm straight out."""
    k = 3
    out = [F.shadow(82, 105, 54)]
    out += F.speed_lines(16, (44, 60, 76), 14, 2.4)
    out += [limb([(66, 74), (48, 86), (30, 98)], DARK, 14, k),
            ellipse(27, 101, 10, 5.5, INK, k, transform="rotate(-18 27 101)"),
            limb([(82, 76), (98, 88), (102, 98)], DARK, 14, k),
            ellipse(107, 101, 10, 5.5, INK, k)]
    out += [limb([(62, 50), (46, 62), (40, 76)], TAN, 12, k), circle(40, 78, 7.5, TAN, k)]
    out += [rect(52, 38, 46, 44, DARK, rx=14, lw=k, transform="rotate(-10 75 60)"),
            path("M62 40 Q75 48 88 38", "none", 2, TAN),
            rect(54, 70, 42, 9, YELLOW, rx=3, lw=2, transform="rotate(-10 75 74)"),
            circle(75, 74, 5, WHITE, 2)]
    out += [limb([(92, 48), (122, 44), (150, 42)], TAN, 13, k),
            rect(136, 36, 9, 13, DARK, rx=2, lw=2), circle(154, 42, 9, TAN, k)]
    out += [circle(84, 30, 27, TAN, k),
            shade("M102 12 A27 27 0 0 1 86 57 A24 24 0 0 0 102 12 Z"),
            line("M72 10 Q80 6 88 8", 2, WHITE),
            path("M68 26 Q78 22 84 27 Q90 22 100 26 L99 34 Q92 38 86 32 Q84 31 82 32 "
                 "Q76 38 69 34 Z", DARK, 2),
            line("M70 23 L82 27 M98 23 L88 27", 3),
            path("M76 44 Q86 39 96 44", "none", 2.4),
            line("M80 47 L82 50 M88 47 L88 50", 1.6)]
    return out


def yakuza():
    """Shibuya: the scary man in a white suit and dark glasses who rises up in front of the
    hero, arms folded; a head taller than him, for the menace."""
    k = 3
    out = [F.shadow(70, 186, 40)]
    out += F.legs([((56, 160), (54, 178)), ((84, 160), (86, 178))], SUIT, INK, 14, k, 11, 6)
    out += [rect(26, 96, 88, 70, SUIT, rx=18, lw=k),
            shade("M98 100 Q112 108 112 122 L112 152 Q110 164 98 165 Z"),
            path("M56 97 L70 124 L84 97 Z", DARK, 2.4),
            path("M60 99 Q70 112 80 99", "none", 2.4, YELLOW),
            line("M56 97 L64 134 M84 97 L76 134", 2),
            line("M70 140 L70 164", 2)]
    out += [limb([(32, 112), (46, 132), (88, 130)], SUIT, 14, k),
            limb([(108, 112), (96, 128), (56, 124)], SUIT, 14, k),
            circle(90, 129, 7, SKIN, k), circle(52, 123, 7, SKIN, k)]
    out += F.head(70, 54, 46, lw=k)
    for i, (x, y) in enumerate(((34, 30), (46, 20), (60, 14), (74, 12), (88, 16), (100, 24),
                                (108, 36), (28, 42), (40, 32), (54, 26), (68, 24), (82, 26),
                                (96, 32), (110, 46))):
        out.append(circle(x, y, 9 if i < 7 else 8, HAIR_BLACK, 2.4))
    out += [rect(38, 44, 28, 16, DARK, rx=6, lw=2.4), rect(74, 44, 28, 16, DARK, rx=6, lw=2.4),
            line("M66 50 L74 50", 2.4), line("M43 48 L52 48 M79 48 L88 48", 2, WHITE),
            line("M36 42 L62 40 M78 40 L104 42", 3)]
    out += [line("M42 66 L54 78 M44 74 L50 68 M48 78 L54 72", 2),
            path("M56 84 Q70 76 86 84", "none", 3), line("M64 88 L76 88", 2)]
    return out


def yuru(k):
    """Tokyo tower: the corn mascot, a big yellow cob in green husks with a friendly face,
    a little taller than the hero on the stage."""
    d = k * 2 / 3
    out = [F.shadow(70, 166, 42)]
    out += [limb([(50, 146), (48, 160)], GREEN, 14, k), limb([(90, 146), (92, 160)], GREEN, 14, k),
            ellipse(46, 162, 12, 6, "#2E7D45", k), ellipse(94, 162, 12, 6, "#2E7D45", k)]
    out += [path("M60 14 Q52 0 44 4 M70 12 Q70 -2 76 2 M80 14 Q90 2 96 6", "none", d, SILK),
            rect(30, 12, 80, 142, YELLOW, rx=40, lw=k)]
    for row in range(5):
        y = 92 + row * 12
        for col in range(5):
            x = 41 + col * 12 + (6 if row % 2 else 0)
            if 34 < x < 104:
                out.append(rect(x - 4.5, y - 4.5, 9, 9, "#FFE27A", rx=3, lw=d * 0.8))
    for x in (48, 60, 72, 84):
        out.append(rect(x - 4.5, 22, 9, 9, "#FFE27A", rx=3, lw=d * 0.8))
    out += [shade("M98 24 Q110 40 110 70 L110 130 Q108 150 92 154 Q104 120 98 24 Z")]
    out += [path("M30 154 Q14 120 20 80 Q34 100 50 154 Z", GREEN, k),
            path("M110 154 Q128 118 120 76 Q104 102 90 154 Z", HUSK, k),
            line("M26 100 Q32 124 42 150 M116 100 Q110 124 100 150", d)]
    out += [limb([(34, 96), (18, 104), (10, 96)], HUSK, 11, k), circle(9, 94, 8, YELLOW, k),
            limb([(106, 96), (122, 104), (128, 94)], HUSK, 11, k), circle(129, 92, 8, YELLOW, k)]
    out += F.dot_eyes([(58, 56), (84, 56)], 5.2)
    out += F.cheeks([(48, 70), (94, 70)], 6.5, 3.8, 0.7)
    out += F.open_mouth(71, 68, 16, 7, d)
    return out


def yuru_hand():
    """Tokyo tower: the mascot's arm shooting up from below, its yellow mitten clenched into
    a fist at the top right, where the hero's face is when it strikes."""
    k = 3
    out = [path("M22 152 Q30 112 56 70 L84 84 Q62 120 56 152 Z", HUSK, k),
           line("M36 140 Q44 110 62 80", 2), line("M48 150 Q54 122 72 92", 2),
           path("M50 72 Q68 64 88 80 L84 90 Q66 76 46 82 Z", YELLOW, 2.4)]
    fist = [rect(-26, -22, 52, 44, YELLOW, rx=18, lw=k),
            shade("M14 -20 Q26 -16 26 0 L26 6 Q24 20 10 22 Q22 8 14 -20 Z"),
            line("M-12 -22 Q-12 -12 -8 -8 M2 -22 Q2 -12 5 -8 M15 -20 Q15 -11 17 -7", 2.2),
            path("M-28 2 Q-14 -6 4 2 Q10 6 6 12 Q-10 16 -26 12 Z", YELLOW, 2.4)]
    out.append(group(fist, transform="translate(72 50) rotate(-18)"))
    out += [path("M16 44 Q10 28 18 14", "none", 2.6), path("M30 28 Q28 16 36 6", "none", 2.6),
            path("M106 70 Q110 84 102 96", "none", 2.6), sparkle(104, 10, 7), sparkle(14, 64, 5)]
    return out


def zonbi(k):
    """Sky tree: the friendly zombie companion, green, stitched, arms out towards the hero;
    a little shorter than him on the stage."""
    d = k * 2 / 3
    out = [F.shadow(60, 147, 30)]
    out += F.legs([((52, 124), (50, 139)), ((68, 124), (70, 139))], ZOMBIE_LEGS, INK, 11, k)
    out += [path("M40 92 Q40 88 48 88 L72 88 Q80 88 80 94 L80 122 L74 128 L68 122 L62 128 "
                 "L56 122 L50 128 L44 122 L40 126 Z", ZOMBIE_SHIRT, k),
            line("M48 104 L56 110 M52 104 L50 110", d)]
    out += F.arm([(46, 96), (70, 100), (98, 98)], ZOMBIE_SHIRT, 8, ZOMBIE, k)
    out += F.arm([(74, 96), (96, 90), (112, 90)], ZOMBIE_SHIRT, 8, ZOMBIE, k)

    def face(kk):
        dd = kk * 2 / 3
        f = F.head(60, 50, 40, ZOMBIE, kk)
        f += [path("M22 40 L28 18 L40 28 L50 10 L62 24 L74 8 L84 24 L96 16 L98 40 "
                   "Q80 28 60 30 Q40 28 22 40 Z", "#3E6B35", kk),
              line("M30 48 L40 52 M32 54 L34 46 M38 56 L40 48", dd)]
        f += [circle(52, 56, 7, WHITE, dd), circle(54, 57, 3, INK, 0), circle(78, 56, 4, INK, 0),
              line("M58 74 L80 72 M62 70 L62 78 M68 70 L68 77 M74 69 L74 76", dd)]
        f += F.cheeks([(90, 68)], 5, 3, 0.5, PINK)
        return f

    out.append(F.head_group(face, k))
    return out


def _commuter(x, top, r, suit, tie, hair, k):
    """One faceless commuter of the crowd, head and shoulders, arms flung up; head radius
    r, centre (x, top + r)."""
    cy = top + r
    d = k * 2 / 3
    body_top = cy + r * 0.8
    out = [limb([(x - r * 0.6, body_top + 6), (x - r * 0.9, cy - r * 0.2)], suit, r * 0.3, k),
           circle(x - r * 0.9, cy - r * 0.35, r * 0.22, SKIN, k),
           limb([(x + r * 0.6, body_top + 6), (x + r * 1.05, cy - r * 0.1)], suit, r * 0.3, k),
           circle(x + r * 1.05, cy - r * 0.25, r * 0.22, SKIN, k),
           rect(x - r * 0.75, body_top, r * 1.5, r * 1.4, suit, rx=r * 0.35, lw=k),
           path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x - r * 0.3, body_top + 1, x, body_top + r * 0.6,
                                                     x + r * 0.3, body_top + 1), WHITE, d),
           path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
               x - r * 0.08, body_top + 2, x + r * 0.08, body_top + 2, x + r * 0.1, body_top + r * 0.55,
               x - r * 0.1, body_top + r * 0.55), tie, d * 0.6)]
    out += F.head(x, cy, r, lw=k, ears=False)
    out.append(path("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
                    "Q%.1f %.1f %.1f %.1f Z" % (
                        x - r * 0.98, cy - r * 0.1, x - r, cy - r * 0.9, x - r * 0.3, cy - r * 1.05,
                        x, cy - r, x + r * 0.4, cy - r * 1.05, x + r, cy - r * 0.8, x + r * 0.98,
                        cy - r * 0.1, x, cy - r * 0.55, x - r * 0.98, cy - r * 0.1), hair, k))
    return out


def taishu():
    """Tachikawa, Shibuya: the crowd of faceless commuters that surges in from the left like
    a wave, heaped back to front so that it towers beside the hero."""
    k = F.stage_lw(0.8)
    out = [ellipse(104, 226, 96, 5, INK, 0, fill_opacity=0.18)]
    back = [(30, 20, 20, CHARCOAL, RED, HAIR_BLACK), (72, 12, 20, SUIT_GREY, BLUE, "#4A3426"),
            (114, 18, 20, NAVY_SUIT, YELLOW, "#6B6B6B"), (156, 10, 20, COAT, RED, HAIR_BLACK),
            (196, 26, 19, CHARCOAL, GREEN, "#4A3426")]
    middle = [(22, 66, 24, NAVY_SUIT, PINK, "#4A3426"), (70, 58, 24, COAT, BLUE, HAIR_BLACK),
              (118, 64, 24, SUIT_GREY, RED, "#8A5A3C"), (166, 56, 24, CHARCOAL, YELLOW, HAIR_BLACK),
              (202, 80, 20, NAVY_SUIT, GREEN, "#6B6B6B")]
    for x, top, r, suit, tie, hair in back + middle:
        out += _commuter(x, top, r, suit, tie, hair, k)
    for x, suit, tie, hair in ((40, SUIT_GREY, YELLOW, HAIR_BLACK), (104, NAVY_SUIT, RED, "#4A3426"),
                               (166, CHARCOAL, BLUE, "#8A5A3C")):
        out += F.legs([((x - 8, 196), (x - 18, 214)), ((x + 8, 196), (x + 16, 214))],
                      suit, INK, 11, k)
        out += _commuter(x, 110, 30, suit, tie, hair, k)
    out += F.speed_lines(14, (150, 172, 194), 10, 2.5)
    return out


# name, canvas width and height, stage scale the scripts give, frame growth, what it shows,
# drawing. A figure with a growth is drawn in its frame (the canvas divided by the growth)
# and blown up, its lines chosen to come out at 3 units at the scripts' scale.
FIGHTERS = [
    ("item_keeper", 240, 300, 0.5, 1.0, "the goalkeeper (shibuya pitch)", keeper),
    ("item_wrestler", 170, 104, 1.0, 1.0, "the masked wrestler charging (shinjuku)", wrestler),
    ("item_wrestler_black", 170, 110, 1.0, 1.0,
     "the wrestler in black with a lariat (sky tree)", wrestler_black),
    ("item_yakuza", 140, 190, 1.0, 1.0, "the scary man (shibuya)", yakuza),
    ("item_yuru", 160, 194, 0.8, 160 / 140.0, "the corn mascot (tokyo tower)", yuru),
    ("item_yuru_hand", 110, 150, 1.0, 1.0, "the mascot's punching arm (tokyo tower)",
     yuru_hand),
    ("item_zonbi", 144, 180, 0.7, 1.2, "the zombie companion (sky tree)", zonbi),
    ("item_taishu", 220, 230, 0.8, 1.0, "the crowd of commuters (tachikawa, shibuya)", taishu),
]


def main():
    for name, w, h, scale, grow, what, draw in FIGHTERS:
        if grow == 1.0:
            body = draw()
        else:
            body = [group(draw(round(3.0 / (scale * grow), 2)),
                          transform="scale(%s)" % round(grow, 4))]
        write(name, w, h, body, note="assets/art/_draw/draw_items_b_fighters.py (%s)" % what)


if __name__ == "__main__":
    main()
