"""The game-over pictures: three 320 x 240 frames shown in turn over the stage (rays turn,
the hero's little soul bobs up), and the words GAME OVER laid over them."""

import math

from kit import INK, RED, WHITE, YELLOW, circle, group, line, path, rect, star, text, write
import hero as H
import scenery as S


def rays(cx, cy, turn, n=14, length=420):
    out = []
    for i in range(n):
        a0 = math.radians(turn + i * 360.0 / n)
        a1 = math.radians(turn + (i + 0.5) * 360.0 / n)
        out.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
            cx, cy, cx + length * math.cos(a0), cy + length * math.sin(a0),
            cx + length * math.cos(a1), cy + length * math.sin(a1)), "#5B2140", 0))
    return out


def soul(cx, cy):
    return [path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f "
                 "Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                     cx - 14, cy + 10, cx - 16, cy - 22, cx, cy - 22, cx + 16, cy - 22,
                     cx + 14, cy + 8, cx + 10, cy + 16, cx + 4, cy + 12, cx - 2, cy + 20,
                     cx - 6, cy + 12, cx - 12, cy + 18, cx - 14, cy + 10),
                 WHITE, 3, fill_opacity=0.92),
            circle(cx - 5, cy - 6, 2.2, INK, 0), circle(cx + 5, cy - 6, 2.2, INK, 0),
            path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 4, cy + 1, cx, cy + 4, cx + 4, cy + 1),
                 "none", 2)]


def frame(i):
    body = [rect(0, 0, 320, 240, "#3A1730", lw=0)] + rays(160, 110, i * 360.0 / 14 / 3)
    body += S.stars_field(0, 0, 320, 120, 16, 11 + i)
    body += [S.hills(214, 320, "#24101E", 3, 8, 2)]
    body.append('<ellipse cx="122" cy="228" rx="50" ry="5" fill="#000000" fill-opacity="0.35"/>')
    lying = S.figure(89, 162, 0.55, 3, costume="casual", face="ko", arms="out", legs="apart",
                     shadow=False, rotate=-90)
    body.append(lying)
    body += soul(214, 186 - i * 7)
    body += [circle(186, 214 - i * 3, 2.4, WHITE, 0, fill_opacity=0.7),
             circle(196, 208 - i * 5, 3, WHITE, 0, fill_opacity=0.8)]
    body += [star(40 + i * 4, 40, 4, YELLOW, 1.5), star(280, 60 + i * 3, 3.5, YELLOW, 1.5)]
    return body


def main():
    for i in range(3):
        write("play_bg_gameover_%d" % i, 320, 240, frame(i),
              note="assets/art/_draw/draw_gameover.py (frame %d)" % i)
    words = [text(140, 48, "GAME OVER", 40, RED, 12, letter_spacing=2, stroke=INK),
             text(140, 48, "GAME OVER", 40, RED, 6, letter_spacing=2, stroke=WHITE),
             text(140, 48, "GAME OVER", 40, RED, 0, letter_spacing=2)]
    write("play_text_game_over", 280, 64, words, note="assets/art/_draw/draw_gameover.py")


if __name__ == "__main__":
    main()
