"""The hero, built the same way in every picture (STYLE.md, "The hero"): a 120 x 150
figure with a head circle r 44 at (60, 50), feet on y 146. Everything here is in that
local frame; callers place and scale the group."""

from kit import (BLUE, CHEEK, DENIM, HAIR, INK, LW, NAVY, PALE_BLUE, PINK, RED, SHIRT, SKIN,
                 TAN, WHITE, YELLOW, METAL, circle, ellipse, group, ground_shadow, heart, line,
                 limb, path, rect, shade, sparkle, star, sweat, text)

HEAD = (60, 50, 44)
EYES = ((45, 54), (69, 54))
SHOULDERS = ((43, 97), (77, 97))
MUSCLE_SHOULDERS = ((30, 98), (90, 98))

# Hands per pose as elbow-then-hand points from each shoulder: (picture left, picture right).
ARM_POSES = {
    "stand": ([(36, 108), (33, 120)], [(84, 108), (87, 120)]),
    "up": ([(26, 88), (16, 72)], [(94, 88), (104, 72)]),
    "v": ([(28, 86), (18, 64)], [(92, 86), (102, 64)]),
    "out": ([(28, 100), (13, 100)], [(92, 100), (107, 100)]),
    "cuffed": ([(42, 110), (55, 117)], [(78, 110), (65, 117)]),
    "hip": ([(30, 106), (40, 116)], [(86, 110), (90, 124)]),
    "mic": ([(30, 106), (30, 86)], [(84, 108), (87, 120)]),
    "flex": ([(14, 110), (42, 124)], [(106, 110), (78, 124)]),
    "fists": ([(32, 106), (44, 104)], [(88, 106), (76, 104)]),
    "heart": ([(40, 112), (52, 106)], [(80, 112), (68, 106)]),
    "wave": ([(26, 88), (18, 68)], [(84, 108), (87, 120)]),
    "swing_a": ([(34, 106), (26, 116)], [(84, 108), (90, 118)]),
    "swing_b": ([(37, 108), (34, 120)], [(83, 108), (86, 120)]),
    "swing_c": ([(35, 108), (30, 119)], [(86, 106), (94, 116)]),
}

LEG_POSES = {
    "stand": (((52, 124), (51, 138)), ((68, 124), (69, 138))),
    "apart": (((52, 124), (44, 138)), ((68, 124), (76, 138))),
    "walk_a": (((52, 124), (40, 136)), ((68, 124), (76, 138))),
    "walk_b": (((52, 122), (54, 136)), ((68, 122), (66, 132))),
    "walk_c": (((52, 124), (44, 138)), ((68, 124), (80, 136))),
    "walk_d": (((52, 122), (50, 132)), ((68, 122), (66, 136))),
}

COSTUMES = {
    # torso, sleeve, trousers, shoes, skin
    "pyjamas": dict(torso=PALE_BLUE, sleeve=PALE_BLUE, legs=PALE_BLUE, shoes="#7FB3E8",
                    skin=SKIN),
    "casual": dict(torso=SHIRT, sleeve=SHIRT, legs=DENIM, shoes=INK, skin=SKIN),
    "football": dict(torso=BLUE, sleeve=BLUE, legs=SKIN, shoes=INK, skin=SKIN),
    "fashion": dict(torso=PINK, sleeve=PINK, legs="#F4F1EA", shoes=RED, skin=SKIN),
    "idol": dict(torso=YELLOW, sleeve=YELLOW, legs=WHITE, shoes=WHITE, skin=SKIN),
    "suit": dict(torso=NAVY, sleeve=NAVY, legs=NAVY, shoes=INK, skin=SKIN),
    "muscle": dict(torso=TAN, sleeve=TAN, legs=TAN, shoes=INK, skin=TAN),
}


def _legs(costume, legs, lw):
    c = COSTUMES[costume]
    out = []
    width = 15 if costume == "muscle" else 11
    for hip, foot in LEG_POSES[legs]:
        if costume == "football":
            out.append(limb([hip, foot], SKIN, width, lw))
            knee = (hip[0] + (foot[0] - hip[0]) * 0.55, hip[1] + (foot[1] - hip[1]) * 0.55)
            out.append(limb([knee, foot], BLUE, width + 1, lw))
            out.append(line("M%.1f %.1f L%.1f %.1f" % (knee[0] - 5, knee[1] + 1, knee[0] + 5,
                                                       knee[1] + 1), 2, WHITE))
        else:
            out.append(limb([hip, foot], c["legs"], width, lw))
    for hip, foot in LEG_POSES[legs]:
        fx, fy = foot
        toe = -3 if fx <= 60 else 3
        out.append(ellipse(fx + toe, fy + 4.5, 9, 5, c["shoes"], lw))
    return out


def _arm(points, costume, lw, hand_r=6):
    c = COSTUMES[costume]
    width = 14 if costume == "muscle" else 8
    out = [limb(points, c["sleeve"], width, lw)]
    if costume == "football":
        out.append(limb(points[1:], SKIN, width, lw))
        out.append(limb([points[0], ((points[0][0] + points[1][0]) / 2,
                                     (points[0][1] + points[1][1]) / 2)], BLUE, width + 1, lw))
    if costume == "muscle":
        (sx, sy), (ex, ey) = points[0], points[1]
        out.append(circle(sx, sy, 11, TAN, lw))
        out.append(circle(sx * 0.45 + ex * 0.55, sy * 0.45 + ey * 0.55, 10, TAN, lw))
    hx, hy = points[-1]
    out.append(circle(hx, hy, hand_r + (2 if costume == "muscle" else 0), c["skin"], lw))
    return out


def _arms(costume, arms, lw):
    left, right = ARM_POSES[arms]
    sl, sr = MUSCLE_SHOULDERS if costume == "muscle" else SHOULDERS
    return _arm([sl] + left, costume, lw) + _arm([sr] + right, costume, lw)


def _torso(costume, lw):
    c = COSTUMES[costume]
    if costume == "muscle":
        out = [path("M26 96 Q60 80 94 96 L82 122 Q60 128 38 122 Z", TAN, lw),
               line("M44 100 Q52 106 59 101 M61 101 Q68 106 76 100", 2),
               line("M54 110 L66 110 M55 116 L65 116 M60 106 L60 120", 1.6),
               path("M40 118 L80 118 L78 130 L64 130 L60 126 L56 130 L42 130 Z", RED, lw)]
        return out
    out = [rect(40, 89, 40, 37, c["torso"], rx=10, lw=lw)]
    if costume == "casual":
        out.append(line("M54 90 L60 97 L66 90", 2))
        out.append(shade("M72 92 Q79 96 79 104 L79 118 Q79 124 72 125 Z"))
    elif costume == "pyjamas":
        for x in (48, 56, 64, 72):
            out.append(line("M%d 92 L%d 124" % (x, x), 2.2, WHITE))
        out.append(rect(40, 89, 40, 37, "none", rx=10, lw=lw))
        out.append(circle(60, 102, 1.8, WHITE, 1.2))
        out.append(circle(60, 112, 1.8, WHITE, 1.2))
    elif costume == "football":
        out.append(line("M52 90 L60 96 L68 90", 3, WHITE))
        out.append(text(60, 119, "10", 15, WHITE, 0))
        out.append(rect(42, 120, 36, 10, WHITE, rx=3, lw=lw))
    elif costume == "fashion":
        out.append(path("M52 90 L60 112 L68 90 Z", YELLOW, 2))
        out.append(line("M52 90 L56 104 M68 90 L64 104", 2))
        out.append(circle(48, 116, 2, WHITE, 1.2))
        out.append(line("M43 106 L50 108", 2))
    elif costume == "idol":
        out.append(sparkle(48, 112, 4, WHITE, 1.5))
        out.append(sparkle(72, 104, 3.5, WHITE, 1.5))
        out.append(path("M52 91 L60 95 L52 99 Z M68 91 L60 95 L68 99 Z", RED, 2))
        out.append(circle(60, 95, 2.2, RED, 1.5))
    elif costume == "suit":
        out.append(path("M53 90 L60 104 L67 90 Z", WHITE, 2))
        out.append(path("M58 94 L62 94 L63 110 L60 114 L57 110 Z", RED, 1.8))
        out.append(line("M53 90 L57 110 M67 90 L63 110", 2, "#1F3358"))
    return out


def _head(costume, lw, hair=True):
    skin = SKIN
    cx, cy, r = HEAD
    out = [circle(17, 56, 7, skin, lw), circle(103, 56, 7, skin, lw), circle(cx, cy, r, skin, lw)]
    out.append(shade("M96 38 A44 44 0 0 1 62 94 A40 40 0 0 0 96 38 Z"))
    if hair:
        out.append(path("M18 44 C18 16 40 5 60 6 C82 5 102 18 102 44 C96 32 84 26 72 32 "
                        "C64 24 48 24 38 33 C30 32 22 37 18 44 Z", HAIR, lw))
        out.append(path("M56 7 Q60 -1 68 2 Q62 3 62 8", HAIR, 2))
        out.append(line("M40 16 Q48 11 56 12", 2, "#6B4D3A"))
    return out


def _cheeks(strength=0.6):
    return [ellipse(35, 66, 6, 3.5, CHEEK, 0, fill_opacity=strength),
            ellipse(80, 66, 6, 3.5, CHEEK, 0, fill_opacity=strength)]


def _dot_eyes(r=4.5, dy=0.0, dx=0.0):
    out = []
    for x, y in EYES:
        out.append(circle(x + dx, y + dy, r, INK, 0))
        out.append(circle(x + dx - 1.5, y + dy - 1.5, 1.3, WHITE, 0))
    return out


def _face(face):
    f = []
    if face == "normal":
        f += _dot_eyes() + _cheeks() + [line("M51 72 Q57 77 63 72", 2)]
    elif face == "smirk":
        f += _dot_eyes() + _cheeks() + [line("M50 73 Q58 77 65 70", 2)]
    elif face == "surprised":
        f += _dot_eyes(5.5) + _cheeks(0.4)
        f += [line("M38 42 Q45 37 51 41 M63 41 Q69 37 76 42", 2),
              ellipse(57, 77, 5, 6.5, INK, 0), ellipse(57, 80, 3, 2.5, "#E86A6A", 0)]
    elif face == "shock":
        f += _dot_eyes(3.5) + [line("M38 43 L50 40 M64 40 L76 43", 2)]
        f += [line("M40 22 L40 34 M48 18 L48 32 M56 16 L56 31", 2, "#6C8FD6")]
        f += [rect(51, 72, 12, 9, INK, rx=3, lw=0), rect(53, 77, 8, 3, "#E86A6A", rx=1.5, lw=0)]
    elif face == "hurt":
        f += [line("M39 49 L49 54 L39 59 M75 49 L65 54 L75 59", 2.6)]
        f += _cheeks(0.5)
        f += [line("M47 77 Q50 73 53 77 Q56 81 59 77 Q62 73 65 77", 2.2)]
    elif face == "ko":
        f += [line("M40 49 L50 59 M50 49 L40 59 M64 49 L74 59 M74 49 L64 59", 2.6)]
        f += [ellipse(57, 76, 7, 4.5, INK, 0), ellipse(60, 78.5, 3, 2, "#E86A6A", 0)]
    elif face == "asleep":
        f += [line("M39 55 Q45 60 51 55 M63 55 Q69 60 75 55", 2.4)] + _cheeks(0.7)
        f += [ellipse(57, 74, 3, 2.4, INK, 0)]
    elif face == "happy":
        f += [line("M39 57 Q45 48 51 57 M63 57 Q69 48 75 57", 2.6)] + _cheeks(0.9)
        f += [path("M47 69 Q57 84 67 69 Z", "#E86A6A", 2)]
    elif face == "sad":
        f += _dot_eyes(4, 2) + [line("M38 45 L50 41 M64 41 L76 45", 2)] + _cheeks(0.4)
        f += [line("M51 78 Q57 73 63 78", 2)]
    elif face == "love":
        f += [heart(45, 54, 6.5), heart(69, 54, 6.5)] + _cheeks(0.9)
        f += [path("M49 70 Q57 80 65 70 Z", "#E86A6A", 2)]
    elif face == "determined":
        f += _dot_eyes() + [line("M37 41 L50 46 M64 46 L77 41", 2.6)] + _cheeks(0.4)
        f += [line("M50 74 L64 74", 2.4)]
    elif face == "grin":
        f += [line("M39 57 Q45 49 51 57 M63 57 Q69 49 75 57", 2.6)] + _cheeks(0.7)
        f += [path("M45 69 Q57 82 69 69 Z", WHITE, 2), line("M48 71 L66 71", 1.4)]
    elif face == "pain":
        f += [circle(45, 54, 4.5, INK, 0), line("M63 54 Q69 58 75 54", 2.4)]
        f += [ellipse(72, 62, 8, 6, "#B58BD8", 0, fill_opacity=0.55)]
        f += [line("M48 78 Q51 74 54 78 Q57 82 60 78 Q63 74 66 78", 2.2)]
    else:
        raise ValueError("unknown face " + face)
    return f


def _costume_head_extras(costume):
    out = []
    if costume == "fashion":
        out += [circle(45, 28, 8, "#5A3A7A", 2.4, fill_opacity=0.85),
                circle(71, 28, 8, "#5A3A7A", 2.4, fill_opacity=0.85),
                line("M53 28 L63 28", 2.4), circle(42, 25, 2, WHITE, 0)]
    elif costume == "idol":
        out += [star(88, 26, 8, YELLOW, 2)]
    elif costume == "football":
        out += [path("M18 40 Q60 26 102 40 L101 46 Q60 33 19 46 Z", WHITE, 2)]
    return out


def hero(costume="casual", face="normal", arms="stand", legs="stand", lw=LW, shadow=True,
         extras_back=(), extras_front=(), tilt=0):
    """The hero as SVG elements in his 120 x 150 frame. tilt turns the head (degrees)."""
    out = []
    if shadow:
        out.append(ground_shadow(60, 147, 34))
    out += list(extras_back)
    arms_front = arms in ("cuffed", "heart", "fists", "flex")
    out += _legs(costume, legs, lw)
    if not arms_front:
        out += _arms(costume, arms, lw)
    out += _torso(costume, lw)
    if arms_front:
        out += _arms(costume, arms, lw)
        if arms == "cuffed":
            out += [circle(55, 117, 5, "none", 2.5, METAL), circle(65, 117, 5, "none", 2.5, METAL),
                    line("M58 117 L62 117", 2.5, METAL)]
    head = _head(costume, lw) + _face(face) + _costume_head_extras(costume)
    out.append(group(head, transform="rotate(%d 60 92)" % tilt if tilt else None))
    out += list(extras_front)
    return out


def placed(elements, x, y, scale=1.0, flip=False, rotate=0):
    """The hero's frame with its top-left at (x, y), scaled; flip mirrors him."""
    t = "translate(%s %s)" % (x, y)
    if rotate:
        t += " rotate(%s 60 75)" % rotate if scale == 1 else ""
    if scale != 1:
        t += " scale(%s)" % scale
        if rotate:
            t += " rotate(%s 60 75)" % rotate
    if flip:
        t += " translate(120 0) scale(-1 1)"
    return group(elements, transform=t)


# Little marks that go with expressions, in the hero's frame.
def marks_hit():
    return [star(96, 10, 7, YELLOW, 2, turn=-80), star(22, 14, 5.5, YELLOW, 2, turn=-100),
            star(106, 30, 4.5, YELLOW, 2), circle(74, 9, 8, SKIN, 2.4)]


def marks_surprise():
    return [path("M104 6 L110 6 L108 24 L106 24 Z", RED, 2), circle(107, 30, 2.6, RED, 2),
            sweat(20, 30)]


def marks_sleep():
    return [text(98, 22, "Z", 16, BLUE, 2.4), text(110, 8, "z", 11, BLUE, 2),
            circle(71, 70, 5, "#CDEBFF", 1.6, fill_opacity=0.9)]


def marks_happy():
    return [sparkle(12, 24, 7), sparkle(108, 18, 6), sparkle(104, 44, 4)]


def marks_love():
    return [heart(100, 16, 7), heart(112, 32, 4.5)]


def marks_sad():
    return [sweat(96, 34), path("M40 62 Q38 70 41 74 Q44 70 42 62 Z", "#9FD8FF", 1.4)]


def marks_bandage():
    return [rect(66, 8, 24, 8, WHITE, rx=2, lw=2, transform="rotate(30 78 12)"),
            rect(66, 8, 24, 8, WHITE, rx=2, lw=2, transform="rotate(-30 78 12)")]
