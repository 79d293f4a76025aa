"""The other people of the stage props, batch A (STYLE.md, "People and animals"): the
hero's recipe with their own colours, hair and poses. A figure is built in the hero's
120 x 150 frame (head circle r 44 at (60, 50), feet on y 146) and placed into its own
canvas by the caller, so every person shares the hero's proportions whatever picture they
end up in.

They stand left of the hero, so they look at him: their eyes glance right, the mirror of
his. Outline widths are given in the frame's units; callers that scale a figure pass the
width that comes out as the stage's 3 units after every scale."""

from kit import (CHEEK, INK, SKIN, WHITE, circle, ellipse, group, limb, line, path, rect, shade)


def stage_lw(scale, frame=1.0):
    """Outline width, in the units of a frame drawn at `frame` into a picture that the page
    scripts show at `scale`, that comes out as the hero's 3 units on the stage."""
    return round(3.0 / scale / frame, 2)


HEAD = (60, 50, 44)
EYES = ((51, 54), (75, 54))
CHEEKS = ((40, 66), (84, 66))
SHOULDERS = ((43, 97), (77, 97))

# Elbow-then-hand points per pose, from each shoulder: (picture left, picture right).
ARMS = {
    "hang": ([(36, 108), (33, 120)], [(84, 108), (87, 120)]),
    "hold": ([(34, 110), (46, 112)], [(86, 110), (74, 112)]),
    "raise": ([(28, 88), (20, 70)], [(92, 88), (100, 70)]),
    "reach": ([(34, 108), (33, 120)], [(92, 100), (108, 94)]),
    "cane": ([(34, 108), (26, 122)], [(84, 108), (87, 120)]),
    "wave": ([(34, 108), (33, 120)], [(94, 88), (102, 70)]),
    "run": ([(30, 100), (24, 88)], [(88, 110), (100, 116)]),
}

LEGS = {
    "stand": (((52, 124), (51, 138)), ((68, 124), (69, 138))),
    "apart": (((52, 124), (44, 138)), ((68, 124), (76, 138))),
    "stride": (((52, 124), (38, 136)), ((68, 124), (80, 138))),
}


def hair_short(colour, lw):
    return [path("M18 44 C18 16 40 5 60 6 C82 5 102 18 102 44 C94 34 82 28 72 30 "
                 "C62 24 46 26 36 34 C28 34 22 38 18 44 Z", colour, lw)]


def hair_flattop(colour, lw):
    return [path("M18 44 L19 20 Q20 10 32 10 L88 10 Q100 10 101 20 L102 44 Q96 32 86 30 "
                 "L34 30 Q24 32 18 44 Z", colour, lw),
            line("M38 16 L38 22 M54 15 L54 22 M70 15 L70 22 M84 16 L84 22", lw * 0.55,
                 "#6B6B6B")]


def hair_wavy(colour, lw):
    """Loose waves with a fringe swept to the left, for the tourist."""
    return [path("M16 48 C12 20 36 2 62 5 C88 4 108 22 104 48 C100 40 96 36 90 34 "
                 "Q84 40 76 32 Q68 40 58 32 Q50 40 40 32 Q30 40 22 38 Q18 42 16 48 Z",
                 colour, lw)]


def hair_bun(colour, lw):
    """Grey hair drawn back into a bun on top."""
    return [circle(60, 8, 11, colour, lw),
            path("M18 46 C16 20 38 8 60 9 C84 8 104 22 102 46 C96 30 80 24 60 26 "
                 "C40 24 24 30 18 46 Z", colour, lw),
            line("M42 18 Q50 14 58 16", lw * 0.5, "#A8A8A8")]


def hair_sides(colour, lw):
    """Only the sideburns show: a hat sits on top."""
    return [path("M18 34 Q14 48 20 62 Q24 54 28 38 Z", colour, lw * 0.8),
            path("M102 34 Q106 48 100 62 Q96 54 92 38 Z", colour, lw * 0.8)]


HAIR = {"short": hair_short, "flattop": hair_flattop, "wavy": hair_wavy, "bun": hair_bun,
        "sides": hair_sides}


def _dot_eyes(r=4.5, dy=0.0, iris=None):
    out = []
    for x, y in EYES:
        if iris:
            out.append(circle(x, y + dy, r + 1.5, iris, 1.6))
        out.append(circle(x, y + dy, r, INK, 0))
        out.append(circle(x - 1.5, y + dy - 1.5, 1.3, WHITE, 0))
    return out


def _cheeks(opacity=0.6):
    return [ellipse(x, y, 6, 3.5, CHEEK, 0, fill_opacity=opacity) for x, y in CHEEKS]


def face(kind, k=1.0):
    """Faces of the other people; every mouth is centred under the eyes, at x 63. k widens
    the detail lines of a figure that is drawn small, so they stay 2 units on the stage."""
    if kind == "smile":
        return _dot_eyes() + _cheeks() + [line("M56 72 Q63 78 70 72", 2 * k)]
    if kind == "beam":
        return ([line("M45 57 Q51 49 57 57 M69 57 Q75 49 81 57", 2.6 * k)] + _cheeks(0.8) +
                [path("M54 69 Q63 82 72 69 Z", "#E86A6A", 2 * k)])
    if kind == "stare":
        return _dot_eyes(4.5) + _cheeks(0.5) + [line("M44 44 L56 46 M70 46 L82 44", 2.4 * k),
                                                line("M58 74 L68 74", 2.2 * k)]
    if kind == "stern":
        return _dot_eyes(4.5, 1) + [line("M42 41 L57 47 M84 41 L69 47", 3.2 * k),
                                    line("M55 76 Q63 71 71 76", 2.4 * k)]
    if kind == "angry":
        return (_dot_eyes(4, 2) + [line("M42 42 L57 49 M84 42 L69 49", 3.4 * k)] +
                [path("M52 70 Q63 64 74 70 L72 80 Q63 76 54 80 Z", WHITE, 2.2 * k),
                 line("M54 75 L72 75", 1.6 * k)])
    if kind == "puzzled":
        return (_dot_eyes(4) + _cheeks(0.4) +
                [line("M43 44 Q50 40 56 45 M70 42 L82 40", 2.2 * k),
                 line("M56 74 Q60 71 63 74 Q66 77 70 74", 2 * k)])
    if kind == "snarl":
        return (_dot_eyes(4, 1, "#FFD23F") +
                [line("M40 40 L57 48 M86 40 L69 48", 3.4 * k),
                 path("M48 68 Q63 80 78 68 Q63 74 48 68 Z", WHITE, 2 * k),
                 path("M53 70 L55 75 L57 71 M69 71 L71 75 L73 70", "none", 1.6 * k)])
    raise ValueError("unknown face " + kind)


def head(skin=SKIN, hair=None, hair_colour=None, face_kind="smile", lw=3, ears=True, k=1.0):
    cx, cy, r = HEAD
    out = []
    if ears:
        out += [circle(17, 56, 7, skin, lw), circle(103, 56, 7, skin, lw)]
    out += [circle(cx, cy, r, skin, lw), shade("M96 38 A44 44 0 0 1 62 94 A40 40 0 0 0 96 38 Z")]
    if hair:
        out += HAIR[hair](hair_colour, lw)
    out += face(face_kind, k)
    return out


def legs(kind, trousers, shoes, lw, width=11):
    out = [limb([hip, foot], trousers, width, lw) for hip, foot in LEGS[kind]]
    for _, (fx, fy) in LEGS[kind]:
        out.append(ellipse(fx + (3 if fx > 60 else -3), fy + 4.5, 9, 5, shoes, lw))
    return out


def arm(shoulder, points, sleeve, skin, lw, width=8, hand_r=6):
    return [limb([shoulder] + points, sleeve, width, lw),
            circle(points[-1][0], points[-1][1], hand_r, skin, lw)]


def arms(kind, sleeve, skin, lw, shoulders=SHOULDERS, width=8):
    left, right = ARMS[kind]
    return (arm(shoulders[0], left, sleeve, skin, lw, width) +
            arm(shoulders[1], right, sleeve, skin, lw, width))


def torso(fill, lw, x=40, w=40):
    return [rect(x, 89, w, 37, fill, rx=10, lw=lw),
            shade("M%d 92 Q%d 96 %d 104 L%d 118 Q%d 124 %d 125 Z" % (
                x + w - 8, x + w - 1, x + w - 1, x + w - 1, x + w - 1, x + w - 8))]


def person(shirt, trousers, shoes=INK, skin=SKIN, hair="short", hair_colour="#2B2B2B",
           face_kind="smile", arm_pose="hang", leg_pose="stand", lw=3, sleeve=None,
           behind=(), over_body=(), over_head=(), arms_in_front=False, shadow=True, k=1.0):
    """A whole person in the 120 x 150 frame, back to front."""
    out = [ellipse(60, 147, 30, 4, INK, 0, fill_opacity=0.18)] if shadow else []
    out += list(behind)
    out += legs(leg_pose, trousers, shoes, lw)
    limbs = arms(arm_pose, sleeve or shirt, skin, lw)
    if not arms_in_front:
        out += limbs
    out += torso(shirt, lw)
    out += list(over_body)
    if arms_in_front:
        out += limbs
    out += head(skin, hair, hair_colour, face_kind, lw, k=k)
    out += list(over_head)
    return out


def placed(elements, x, y, scale):
    """A figure frame with its top-left at (x, y) of the canvas, scaled."""
    return group(elements, transform="translate(%s %s) scale(%s)" % (x, y, scale))
