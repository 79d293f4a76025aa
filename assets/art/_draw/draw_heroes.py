"""chara_<n>.svg: the hero pictures the page scripts switch between (120 x 150 each)."""

from kit import METAL, WHITE, INK, RED, YELLOW, circle, ellipse, line, path, rect, sparkle, \
    text, write
import hero as H

W, Ht = 120, 150

# number: (what it shows, costume, face, arms, legs, marks, tilt)
HEROES = {
    0: ("pyjamas at home, just woken", "pyjamas", "asleep", "stand", "stand", [], 0),
    1: ("dressed for the day", "casual", "normal", "stand", "stand", [], 0),
    2: ("surprised", "casual", "surprised", "up", "apart", "surprise", 0),
    3: ("hit on the head, knocked", "casual", "hurt", "out", "apart", "hit", 0),
    4: ("asleep standing", "casual", "asleep", "stand", "stand", "sleep", -8),
    5: ("happy", "casual", "happy", "v", "apart", "happy", 0),
    6: ("in a suit for the big city", "suit", "normal", "stand", "stand", [], 0),
    7: ("in a suit, struck", "suit", "hurt", "out", "apart", "hit", 0),
    8: ("in a suit, knocked out", "suit", "ko", "out", "apart", "hit", 0),
    9: ("in a suit, in love", "suit", "love", "heart", "stand", "love", 0),
    10: ("led away by the police", "casual", "sad", "cuffed", "stand", "sad", 6),
    11: ("in football kit", "football", "determined", "fists", "apart", [], 0),
    12: ("fashionable", "fashion", "smirk", "hip", "stand", [], 0),
    13: ("fashionable, struck", "fashion", "hurt", "out", "apart", "hit", 0),
    14: ("fashionable, a basin on the head", "fashion", "ko", "out", "apart", "hit", 0),
    15: ("fashionable, led away", "fashion", "sad", "cuffed", "stand", "sad", 6),
    16: ("fashionable, delighted with a shopping bag", "fashion", "happy", "hip", "apart",
         "happy", 0),
    17: ("idol trainee in a stage jacket", "idol", "determined", "fists", "apart", [], 0),
    19: ("idol on stage with a microphone", "idol", "grin", "mic", "apart", "happy", 0),
    20: ("idol, shocked", "idol", "shock", "stand", "stand", [], 0),
    21: ("idol, led away", "idol", "sad", "cuffed", "stand", "sad", 6),
    22: ("bruised and bandaged", "casual", "pain", "stand", "apart", "bandage", 0),
    23: ("in a suit, ready to fight", "suit", "determined", "fists", "apart", [], 0),
    24: ("in a suit, led away", "suit", "sad", "cuffed", "stand", "sad", 6),
    25: ("a bodybuilder", "muscle", "grin", "flex", "apart", "happy", 0),
}

MARKS = {"hit": H.marks_hit, "surprise": H.marks_surprise, "sleep": H.marks_sleep,
         "happy": H.marks_happy, "love": H.marks_love, "sad": H.marks_sad,
         "bandage": H.marks_bandage}


def props_for(n):
    """Props held in front of the hero for the few pictures that have one."""
    if n == 16:
        return [rect(82, 118, 20, 20, "#7FD1C6", rx=3, lw=2.4),
                line("M86 118 Q92 108 98 118", 2.2), sparkle(92, 128, 4, WHITE, 1.4)]
    if n == 19:
        return [line("M30 86 L36 76", 4, INK), ellipse(38, 72, 5.5, 6.5, METAL, 2.4,
                                                         transform="rotate(30 38 72)")]
    if n == 0:
        cap = "M19 38 Q18 6 58 3 Q92 2 106 30 Q112 44 110 60 Q100 40 96 30 Q80 22 60 22 Q36 24 19 38 Z"
        return [path(cap, "#9CC9F2", 2.6), line("M40 10 L44 16 M62 8 L64 15 M84 12 L82 19", 2, WHITE),
                path("M17 40 Q60 12 103 34 L104 26 Q60 4 18 30 Z", WHITE, 2.4),
                circle(110, 62, 7, WHITE, 2.4)]
    return []


def draw(n):
    what, costume, face, arms, legs, marks, tilt = HEROES[n]
    front = (MARKS[marks]() if marks else []) + props_for(n)
    body = H.hero(costume, face, arms, legs, extras_front=front, tilt=tilt)
    return write("chara_%d" % n, W, Ht, body, note="assets/art/_draw/draw_heroes.py (%s)" % what)


def main():
    for n in sorted(HEROES):
        draw(n)


if __name__ == "__main__":
    main()
