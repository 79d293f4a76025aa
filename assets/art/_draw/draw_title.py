"""Logos and the menu screens' pictures: title logo, splash, prologue backdrops and hero,
the contents heading, and the two pictures that close an ending."""

from kit import (BLUE, DEEP_BLUE, GROUND, INK, NIGHT, RED, SKY, WHITE, YELLOW, CREAM, circle,
                 ellipse, group, heart, line, path, rect, sparkle, star, text, write)
import hero as H
import scenery as S


def velmora_mark(cx, cy, r):
    """The maker's mark: a blue disc with the hero's round head."""
    head = H.hero("casual", "happy", "stand", "stand", lw=3 / (r / 50), shadow=False)
    s = r / 50.0
    return [circle(cx, cy, r, BLUE),
            '<clipPath id="mark"><circle cx="%.1f" cy="%.1f" r="%.1f"/></clipPath>' % (cx, cy, r - 1.5),
            group([group(head, transform="translate(%.1f %.1f) scale(%.3f)" % (
                cx - 60 * s, cy - 44 * s, s))], clip_path="url(#mark)"),
            circle(cx, cy, r, "none")]


def draw_logo():
    body = [rect(8, 26, 284, 66, DEEP_BLUE, rx=22),
            rect(8, 20, 284, 66, BLUE, rx=22),
            path("M30 28 Q80 22 130 28", "none", 3, WHITE, stroke_opacity=0.5)]
    body += [text(150, 68, "Dorvale", 44, WHITE, 6, letter_spacing=2)]
    # the fork in the road: one path splitting in two, under the word
    body += [path("M96 100 L124 80 L138 80 L110 100 Z", YELLOW, 2.4),
             path("M204 100 L176 80 L162 80 L190 100 Z", YELLOW, 2.4)]
    body += [rect(92, 80, 116, 20, YELLOW, rx=10, lw=2.6),
             text(150, 95, "究极的二选一", 13.5, INK, 0, letter_spacing=2)]
    body += [sparkle(24, 20, 7), sparkle(280, 86, 6), star(270, 22, 6, YELLOW, 2)]
    write("title_logo", 300, 100, body, note="assets/art/_draw/draw_title.py")


def draw_splash():
    body = [rect(0, 0, 320, 568, WHITE, lw=0)] + velmora_mark(160, 240, 72)
    body += [text(160, 362, "velmora", 40, BLUE, 0, letter_spacing=3),
             line("M110 380 L210 380", 4, YELLOW)]
    write("splashImage", 320, 568, body, note="assets/art/_draw/draw_title.py")


def draw_prologue():
    top = [rect(0, 0, 320, 96, BLUE, lw=0)]
    top += S.stars_field(0, 40, 320, 50, 10, 4)
    scallops = "M-4 96 " + " ".join(
        "Q%d %d %d 96" % (x + 20, 118 if (x // 40) % 2 else 112, x + 40) for x in range(-4, 320, 40)
    ) + " L324 0 L-4 0 Z"
    top += [path(scallops, BLUE, 3), S.cloud(60, 70, 0.9), S.cloud(250, 62, 0.7)]
    top += S.sun(284, 70, 10)
    write("init_bg_top", 320, 112, top, note="assets/art/_draw/draw_title.py")

    under_fill = "#2F6B45"
    crest = "M-4 8 Q40 0 80 6 Q130 14 170 6 Q220 -2 260 6 Q300 12 324 4 L324 344 L-4 344 Z"
    under = [path(crest, under_fill, 3),
             path("M-4 30 Q60 20 120 30 Q200 42 324 26 L324 344 L-4 344 Z", "#2A6140", 0)]
    for x, y, c in ((14, 60, YELLOW), (300, 120, WHITE), (22, 250, WHITE), (296, 300, YELLOW)):
        under += [circle(x, y, 3.2, c, 1.6), circle(x - 5, y + 3, 2.2, c, 1.4)]
    for x, y in ((20, 12), (64, 8), (120, 16), (200, 6), (248, 10), (300, 9)):
        under.append(line("M%d %d l-3 -7 M%d %d l0 -8 M%d %d l3 -7" % (x, y, x + 3, y, x + 6, y),
                          2, "#8ED46B"))
    write("init_bg_under", 320, 340, under, note="assets/art/_draw/draw_title.py")

    hero = H.hero("casual", "normal", "wave", "stand",
                  extras_front=[sparkle(8, 40, 6), sparkle(110, 20, 5)])
    write("init_char", 120, 150, hero, note="assets/art/_draw/draw_title.py (waving hello)")


def draw_select_title():
    body = [path("M4 16 L44 16 L44 48 L4 48 L16 32 Z", DEEP_BLUE, 2.6),
            path("M276 16 L236 16 L236 48 L276 48 L264 32 Z", DEEP_BLUE, 2.6),
            rect(30, 6, 220, 42, BLUE, rx=10),
            text(150, 37, "目录", 24, WHITE, 4, letter_spacing=6)]
    book = [rect(84, 15, 26, 22, WHITE, rx=3, lw=2.4), line("M97 15 L97 37", 2),
            line("M88 21 L94 21 M88 26 L94 26 M100 21 L106 21 M100 26 L106 26", 1.6, BLUE)]
    write("select_title", 280, 56, body + book, note="assets/art/_draw/draw_title.py")


def draw_ending_cards():
    fin = [text(120, 86, "Fin.", 72, WHITE, 7, letter_spacing=4,
                transform="translate(16 0) skewX(-12)"),
           sparkle(34, 30, 9, YELLOW), sparkle(206, 96, 7, YELLOW), star(200, 26, 7, YELLOW, 2)]
    write("ending_fin", 240, 120, fin, note="assets/art/_draw/draw_title.py")

    card = [rect(6, 10, 248, 244, INK, rx=28, lw=0, fill_opacity=0.3),
            rect(4, 4, 252, 244, CREAM, rx=28)]
    card += velmora_mark(130, 100, 58)
    card += [text(130, 196, "velmora", 32, BLUE, 0, letter_spacing=3),
             text(130, 224, "THANK YOU FOR PLAYING", 12, INK, 0, letter_spacing=2),
             heart(40, 40, 7), sparkle(222, 44, 8), sparkle(216, 206, 6)]
    write("ending_velmora", 260, 260, card, note="assets/art/_draw/draw_title.py")


def main():
    draw_logo()
    draw_splash()
    draw_prologue()
    draw_select_title()
    draw_ending_cards()


if __name__ == "__main__":
    main()
