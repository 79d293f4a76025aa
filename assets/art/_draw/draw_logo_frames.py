"""Frames of the two small hero atlases (72 x 64 each, the hero at 0.4 with 2-unit
outlines): logo_walk (four steps of a walk cycle, shown above the title logo and on the
fin result) and logo_org (the game-over result: he stands, is startled and falls flat)."""

import os

from kit import ART_DIR, INK, WHITE, YELLOW, circle, ground_shadow, group, line, path, star, \
    write
import hero as H

FW, FH = 72, 64
SCALE = 0.4
LW_LOCAL = 2 / SCALE


def standing(elements, dy=0.0):
    return group(elements, transform="translate(12 %s) scale(%s)" % (2 + dy, SCALE))


def walk_frame(legs, arms, bob):
    body = H.hero("casual", "normal", arms, legs, lw=LW_LOCAL, shadow=False)
    return [ground_shadow(36, 61, 15, 2.5), standing(body, bob)]


def lying(face, marks=()):
    body = H.hero("casual", face, "out", "apart", lw=LW_LOCAL, shadow=False)
    return [ground_shadow(36, 61, 30, 2.5),
            group(body, transform="translate(6 62) rotate(-90) scale(%s)" % SCALE)] + list(marks)


def org_frames():
    f0 = [ground_shadow(36, 61, 15, 2.5),
          standing(H.hero("casual", "normal", "stand", "stand", lw=LW_LOCAL, shadow=False))]
    f1 = [ground_shadow(36, 61, 12, 2.2),
          standing(H.hero("casual", "surprised", "up", "apart", lw=LW_LOCAL, shadow=False,
                          extras_front=[path("M104 6 L112 6 L109 28 L107 28 Z", "#EC4B3F", 4),
                                        circle(108, 36, 3.5, "#EC4B3F", 4)]), -3)]
    tilted = H.hero("casual", "surprised", "up", "apart", lw=LW_LOCAL, shadow=False)
    f2 = [ground_shadow(32, 61, 20, 2.5),
          group(tilted, transform="translate(18 2) scale(%s) rotate(-26 60 146)" % SCALE)]
    f3 = lying("surprised", [line("M10 14 L6 8 M18 12 L17 5", 1.6)])
    soul = [path("M44 22 Q44 8 52 8 Q60 8 60 20 Q60 26 56 24 Q54 30 50 26 Q46 30 44 22 Z",
                 WHITE, 1.8),
            circle(50, 16, 1.2, INK, 0), circle(55, 16, 1.2, INK, 0),
            star(14, 12, 4, YELLOW, 1.4), star(24, 6, 3, YELLOW, 1.2)]
    f4 = lying("ko", soul)
    return [f0, f1, f2, f3, f4]


def walk_frames():
    return [walk_frame("walk_a", "swing_a", 0), walk_frame("walk_b", "swing_b", -1.5),
            walk_frame("walk_c", "swing_c", 0), walk_frame("walk_d", "swing_b", -1.5)]


def main():
    for name, frames in (("logo_walk", walk_frames()), ("logo_org", org_frames())):
        folder = os.path.join(ART_DIR, "atlas", name)
        for i, body in enumerate(frames):
            write("%s_%d" % (name, i), FW, FH, body, folder=folder,
                  note="assets/art/_draw/draw_logo_frames.py")


if __name__ == "__main__":
    main()
