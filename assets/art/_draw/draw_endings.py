"""The eight ending pictures (320 x 568: the scene above, a calm dark band below where the
ending text scrolls in white), the true-end picture, and the share images (600 x 315)."""

from kit import (BLUE, DEEP_BLUE, GREEN, GROUND, INK, METAL, NAVY, NIGHT, PINK, RED, ROAD, SKIN,
                 SKY, WHITE, WOOD, YELLOW, CREAM, circle, ellipse, group, heart, line, path, rect,
                 sparkle, star, text, write)
import props as P
import scenery as S

SCENE_H = 340
BAND = "#1B2238"
ENDING_NAMES = ["soccer", "italy", "idol", "robot", "home", "fight", "bodybuilder", "heiwa"]
ENDING_TITLES = ["足球选手", "意大利", "偶像", "机器人", "回家", "格斗王", "健美", "和平"]


def fig(x, y, s, **kw):
    return S.figure(x, y, s, 3, **kw)


def scene_soccer(p):
    out = S.sky(0, 0, 320, 200, gid=p + "sky")
    out += [rect(-4, 96, 328, 110, "#6C7A8C", lw=3)]
    for row in range(4):
        for i in range(22):
            c = [RED, YELLOW, WHITE, BLUE, PINK][(i + row) % 5]
            out.append(circle(8 + i * 15 + (row % 2) * 7, 110 + row * 22, 5.5, c, 1.6))
    out += [rect(-4, 196, 328, 150, "#6DBE4B", lw=3)]
    for i in range(0, 320, 40):
        out.append(rect(i, 198, 20, 146, "#79C957", lw=0))
    out += [line("M-4 280 L324 280", 3, WHITE), circle(160, 280, 40, "none", 3, WHITE)]
    out += [rect(236, 150, 80, 60, "none", lw=4, stroke=WHITE)]
    for k in range(5):
        out.append(line("M%d 150 L%d 210" % (244 + k * 16, 244 + k * 16), 1.2, WHITE))
    out += [fig(100, 150, 0.9, costume="football", face="happy", arms="v", legs="apart")]
    out += [P.trophy(160, 104, 1.0)]
    out += S.confetti(0, 0, 320, 180, 34, 2)
    return out


def scene_italy(p):
    out = S.sky(0, 0, 320, 260, "#8ED3FF", "#FFF1D6", p + "sky")
    out += S.sun(60, 60, 18)
    out += [P.plane(240, 50, 0.8), line("M200 56 L120 70", 2, WHITE, stroke_dasharray="6 6")]
    out += [P.leaning_tower(250, 250, 1.0)]
    for x, h in ((-10, 70), (40, 90), (100, 60)):
        out += [rect(x, 250 - h, 56, h + 10, "#F6D7A8", lw=3),
                path("M%d %d L%d %d L%d %d Z" % (x - 4, 252 - h, x + 28, 232 - h, x + 60, 252 - h),
                     "#D8643A", 3)]
        out += [rect(x + 10, 262 - h, 12, 16, "#8ED3FF", rx=5, lw=2),
                rect(x + 32, 262 - h, 12, 16, "#8ED3FF", rx=5, lw=2)]
    out += [rect(-4, 248, 328, 100, "#E8C590", lw=3)]
    for i in range(0, 330, 30):
        out.append(line("M%d 250 L%d 344" % (i, i - 20), 1.6, "#C9A46E"))
    out += [fig(110, 170, 0.95, costume="casual", face="happy", arms="wave", legs="stand")]
    out += [P.pizza(128, 226, 1.2), heart(206, 170, 7)]
    return out


def scene_idol(p):
    out = [rect(0, 0, 320, 340, "#2B1A44", lw=0)]
    out += S.stars_field(0, 0, 320, 160, 26, 9)
    out += [P.spotlight(40, -10, 160, 250, 60), P.spotlight(280, -10, 160, 250, 60, "#FFC2E0")]
    out += [rect(-4, 240, 328, 30, "#8E4FB0", lw=3), rect(-4, 266, 328, 80, "#3A2458", lw=3)]
    for x in range(10, 320, 40):
        out.append(star(x, 254, 5, YELLOW, 1.6))
    out += [fig(100, 100, 1.0, costume="idol", face="grin", arms="mic", legs="apart")]
    out += P.glow_sticks(300, 320)
    out += [heart(50, 120, 10), heart(270, 110, 8), heart(240, 170, 6), sparkle(70, 60, 10),
            sparkle(250, 60, 8)]
    return out


def scene_robot(p):
    out = S.sky(0, 0, 320, 220, "#FFB98A", "#FFE7C2", p + "sky")
    out += P.ferris_wheel(58, 120, 52)
    out += S.skyline(210, 320, 8, True)
    out += [rect(-4, 210, 328, 140, "#3F86C6", lw=3)]
    for i in range(6):
        out.append(line("M%d %d q10 -5 20 0 t20 0" % (10 + i * 52, 236 + (i % 3) * 22), 2, WHITE,
                        stroke_opacity=0.7))
    out += [fig(140, 40, 1.0, costume="casual", face="determined", arms="stand", shadow=False)]
    out += [P.robot_body(200, 150, 1.0), rect(170, 128, 60, 14, METAL, rx=6)]
    out += [line("M200 42 L200 24", 3), circle(200, 20, 5, RED, 2.4)]
    out += [sparkle(280, 60, 9), sparkle(120, 40, 7)]
    return out


def scene_home(p):
    out = [rect(0, 0, 320, 340, "#3A4A7A", lw=0)]
    out += [rect(-4, 250, 328, 100, "#8C6A4F", lw=3)]
    out += [rect(30, 40, 110, 100, "#1E2A50", rx=6, lw=3), line("M85 40 L85 140 M30 90 L140 90", 3),
            circle(112, 66, 14, "#FFF1A8", 2.4), circle(118, 62, 12, "#1E2A50", 0)]
    out += S.stars_field(34, 44, 100, 90, 8, 3)
    out += P.bed(70, 236, 200)
    out += [fig(100, 150, 0.62, costume="pyjamas", face="asleep", arms="stand", shadow=False,
                rotate=-90)]
    out += [path("M60 222 Q170 180 276 222 L276 246 L60 246 Z", "#7FB3E8", 3),
            line("M90 214 L100 242 M140 200 L148 242 M190 198 L196 242 M238 206 L244 242", 2,
                 WHITE)]
    out += [circle(214, 104, 44, WHITE, 3), circle(176, 150, 8, WHITE, 2.4),
            circle(166, 166, 5, WHITE, 2)]
    out += [P.trophy(196, 78, 0.5), S.tokyo_tower(232, 132, 44, 2), star(216, 80, 5, YELLOW, 1.6)]
    out += [text(70, 190, "Z", 22, WHITE, 3, stroke=INK), text(52, 168, "z", 16, WHITE, 2.4)]
    return out


def scene_fight(p):
    out = S.sky(0, 0, 320, 260, "#FF8A6A", "#FFD8A8", p + "sky")
    out += [S.tokyo_tower(250, 230, 200)]
    out += S.skyline(230, 320, 21, True)
    out += [rect(-4, 226, 328, 120, "#2E3A66", lw=3), rect(-4, 226, 328, 16, "#EEE7DA", lw=3)]
    for y in (150, 176, 202):
        out.append(line("M-4 %d L324 %d" % (y, y), 4, RED))
    out += [rect(12, 140, 10, 92, METAL, lw=3), rect(298, 140, 10, 92, METAL, lw=3)]
    out += [fig(96, 84, 1.05, costume="casual", face="determined", arms="v", legs="apart")]
    out += [P.glove(115, 150, 1.1), P.glove(205, 150, 1.1, True), P.belt(160, 192, 1.0)]
    out += [sparkle(60, 60, 9), sparkle(268, 26, 7)]
    return out


def scene_bodybuilder(p):
    out = S.sky(0, 0, 320, 260, "#9AD8FF", "#E9F7FF", p + "sky")
    out += [S.sky_tree(70, 250, 230)]
    out += [S.cloud(250, 70, 1.1), S.cloud(170, 40, 0.7)]
    out += [rect(-4, 240, 328, 110, "#C98B52", lw=3), rect(40, 222, 240, 24, "#E0B27A", rx=4, lw=3)]
    out += [P.spotlight(160, -20, 160, 236, 70, "#FFFFFF", 0.3)]
    out += [fig(94, 66, 1.1, costume="muscle", face="grin", arms="flex", legs="apart")]
    out += [P.trophy(272, 170, 0.9)]
    out += [sparkle(70, 110, 10), sparkle(250, 110, 8), sparkle(150, 56, 6)]
    return out


def scene_heiwa(p):
    out = S.sky(0, 0, 320, 260, "#AEE2FF", "#FFF6E0", p + "sky")
    out += P.rainbow(160, 200, 150)
    out += [S.sky_tree(160, 240, 200)]
    out += [S.hills(236, 320, "#8ED46B", 3, 16, 4), S.hills(262, 320, "#76C25A", 3, 10, 6)]
    out += [P.zombie(24, 150, 0.8), P.demon_lord(204, 118, 0.95)]
    out += [fig(104, 140, 0.9, costume="suit", face="happy", arms="out", legs="stand")]
    out += [P.dove(60, 50, 1.2), P.dove(250, 70, 1.0, True), P.dove(120, 30, 0.8)]
    for x, y, c in ((30, 300, PINK), (90, 318, YELLOW), (230, 310, WHITE), (290, 296, PINK)):
        out += [circle(x, y, 5, c, 2), circle(x, y, 2, YELLOW, 0)]
    return out


SCENES = [scene_soccer, scene_italy, scene_idol, scene_robot, scene_home, scene_fight,
          scene_bodybuilder, scene_heiwa]


def ending_picture(i):
    body = [rect(0, 0, 320, 568, BAND, lw=0)]
    body.append('<clipPath id="scene"><rect width="320" height="%d"/></clipPath>' % SCENE_H)
    body.append(group(SCENES[i]("e%d" % i), clip_path="url(#scene)"))
    body.append('<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                'stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s"/>'
                '</linearGradient>' % (BAND, BAND))
    body.append(rect(0, 290, 320, 60, "url(#fade)", lw=0))
    body += S.stars_field(0, 360, 320, 200, 14, 30 + i)
    write("ending_%d" % i, 320, 568, body,
          note="assets/art/_draw/draw_endings.py (%s ending)" % ENDING_NAMES[i])


def share_frame(body_left, title_lines, accent=BLUE):
    """A 600 x 315 share card: a picture on the left, the game's name and a line on the right."""
    out = [rect(0, 0, 600, 315, accent, lw=0)]
    out += S.stars_field(0, 0, 600, 315, 30, 12)
    out += [rect(14, 14, 300, 287, WHITE, rx=16, lw=3)]
    out.append('<clipPath id="card"><rect x="20" y="20" width="288" height="275" rx="12"/>'
               '</clipPath>')
    out.append(group(body_left, clip_path="url(#card)"))
    out.append(rect(20, 20, 288, 275, "none", rx=12, lw=2))
    out += [rect(334, 40, 244, 74, DEEP_BLUE, rx=20, lw=3), rect(334, 34, 244, 74, WHITE, rx=20),
            text(456, 86, "Dorvale", 36, BLUE, 0, letter_spacing=2)]
    y = 160
    for words, size in title_lines:
        out.append(text(456, y, words, size, WHITE, 4))
        y += size + 14
    out += [rect(372, 252, 168, 30, YELLOW, rx=15, lw=3),
            text(456, 273, "究极的二选一", 15, INK, 0, letter_spacing=2)]
    return out


def draw_shares():
    for i in range(8):
        scene = group(SCENES[i]("s%d" % i), transform="translate(20 -25) scale(0.9)")
        body = share_frame([scene], [("结局 %d / 8" % (i + 1), 22), (ENDING_TITLES[i], 34)])
        write("sns_ending_%d" % i, 600, 315, body,
              note="assets/art/_draw/draw_endings.py (share image, %s)" % ENDING_NAMES[i])
    title_scene = [rect(20, 20, 288, 275, "#BDE8FF", lw=0), S.hills(250, 320, "#9ED36A", 3, 12, 3),
                   S.cloud(80, 70, 1.0), S.cloud(250, 50, 0.7),
                   S.figure(84, 70, 1.2, 3, costume="casual", face="happy", arms="wave",
                            legs="stand")]
    write("sns_title", 600, 315, share_frame(title_scene, [("圆圆的头", 30), ("是萌点", 30)]),
          note="assets/art/_draw/draw_endings.py (share image of the title)")
    over_scene = [rect(20, 20, 288, 275, "#3A1730", lw=0), S.hills(250, 320, "#24101E", 3, 8, 2),
                  S.figure(90, 130, 0.9, 3, costume="casual", face="ko", arms="out",
                           legs="apart", shadow=False, rotate=-90),
                  text(164, 90, "GAME OVER", 40, RED, 6, stroke=WHITE)]
    write("sns_gameover", 600, 315, share_frame(over_scene, [("人生大起大落！", 26),
                                                          ("再挑战一次吧", 26)], "#5B2140"),
          note="assets/art/_draw/draw_endings.py (share image after a game over)")


def draw_all_clear():
    body = S.sky(0, 0, 320, 568, "#6FC3FF", "#FFF1D6", "allsky")
    body += P.rainbow(160, 330, 170)
    body += [S.hills(420, 320, "#8ED46B", 3, 18, 8), S.hills(470, 320, "#76C25A", 3, 12, 9)]
    cast = [("football", "happy", "v"), ("casual", "happy", "wave"), ("idol", "grin", "mic"),
            ("casual", "determined", "fists"), ("pyjamas", "asleep", "stand"),
            ("suit", "grin", "v"), ("muscle", "grin", "flex"), ("fashion", "happy", "hip")]
    back = [(10, 250), (88, 236), (166, 236), (244, 250)]
    front = [(-6, 380), (72, 396), (160, 396), (238, 380)]
    for (x, y), (costume, face, arms) in zip(back, cast[:4]):
        body.append(S.figure(x, y, 0.62, 2.6, costume=costume, face=face, arms=arms, legs="apart"))
    for (x, y), (costume, face, arms) in zip(front, cast[4:]):
        body.append(S.figure(x, y, 0.7, 2.6, costume=costume, face=face, arms=arms, legs="apart"))
    body += [rect(40, 100, 240, 70, DEEP_BLUE, rx=22), rect(40, 94, 240, 70, YELLOW, rx=22),
             text(160, 142, "ALL CLEAR!", 34, WHITE, 5, letter_spacing=2)]
    body += S.confetti(0, 0, 320, 260, 50, 17)
    body += [sparkle(30, 60, 10), sparkle(290, 200, 9), sparkle(280, 50, 7), star(40, 210, 7)]
    write("ending_all", 320, 568, body, note="assets/art/_draw/draw_endings.py (true end)")


def main():
    for i in range(8):
        ending_picture(i)
    draw_shares()
    draw_all_clear()


if __name__ == "__main__":
    main()
