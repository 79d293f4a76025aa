"""Stage pictures of the rooms: the hero's bedroom, the train carriage, the maid cafe, the
boutique, the idol studio, and inside and on top of the Sky Tree (320 x 240 each). The
floor starts near y 200 so the hero's feet (y 221) stand on it; the wall behind him is
kept plain."""

from kit import (BLUE, GREEN, INK, METAL, NAVY, NIGHT, PINK, RED, SKY, WHITE, WOOD, YELLOW,
                 circle, ellipse, ground_shadow, group, heart, line, path, rect, shade, sparkle, star,
                 text, write)
import places_kit as P
import scenery as S

WALL_WARM = "#FFF1DC"
FLOOR_WOOD = "#E0B27C"
FLOOR_SEAM = "#C4945E"
SEAT = "#4F8FBF"
CARRIAGE = "#EEF0F2"
CAFE_WALL = "#FFE3EF"
CAFE_PINK = "#FF9CC8"
SHOP_FLOOR = "#EFE6DA"
CURTAIN = "#C8323F"
STAGE_FLOOR = "#B77B4A"
TOWER_WALL = "#DCE6EF"
DECK_FLOOR = "#46557A"
DUSK_TOP = "#3A3F7A"
DUSK_LOW = "#F2A27C"


def home():
    """The hero's bedroom: the window with the morning sky, the computer on its desk (where
    start 3 wheels in the one that blows up: its 110 x 150 picture centred at x 90, y 150),
    the alarm clock on the shelf, and the bed along the stage's bottom edge with the quilt
    heaped up, so he can be buried in it and climb out of it from below."""
    out = [P.flat(WALL_WARM),
           rect(-6, 170, 332, 6, "#F3DFC2", lw=0)]
    out += P.window(24, 24, 92, 76, SKY)
    out += [S.cloud(52, 50, 0.45), S.cloud(96, 74, 0.35),
            path("M12 14 Q30 60 16 112 L6 112 L6 14 Z", "#9FD3A8", 2.5),
            path("M128 14 Q110 60 124 112 L134 112 L134 14 Z", "#9FD3A8", 2.5),
            rect(2, 8, 136, 8, WOOD, rx=3, lw=2.5)]
    out += [rect(228, 30, 70, 8, WOOD, rx=2, lw=2.5), rect(248, 10, 26, 22, RED, rx=10, lw=2.5),
            circle(261, 20, 7, WHITE, 2), line("M261 20 L261 15 M261 20 L265 22", 1.6),
            circle(250, 9, 4, YELLOW, 2), circle(272, 9, 4, YELLOW, 2)]
    out += P.floorboards(200, FLOOR_WOOD, FLOOR_SEAM)
    out += [P.skirting(202, "#F3DFC2")]
    out.append(group(computer_on_desk(), transform="translate(35 75)"))
    out += [rect(140, 200, 186, 46, WOOD, rx=8),
            shade("M140 224 L326 224 L326 246 L140 246 Z"),
            rect(280, 168, 40, 30, WHITE, rx=10, lw=3),
            path("M148 204 Q150 182 176 178 Q196 160 222 168 Q240 150 262 164 Q276 170 292 186 "
                 "Q304 190 312 204 Z", "#9CC9F2", 3),
            line("M170 192 L176 200 M206 178 L212 194 M240 170 L246 188 M272 180 L278 196", 2,
                 WHITE),
            shade("M262 164 Q276 170 292 186 Q304 190 312 204 L268 204 Q276 186 262 164 Z")]
    return out


def computer_on_desk():
    """The same computer and desk as item_pc (its own 110 x 150 canvas)."""
    case, screen = "#E4E8EC", "#2E3A66"
    return [ground_shadow(55, 147, 46),
            rect(14, 100, 8, 44, WOOD, rx=2, lw=3), rect(88, 100, 8, 44, WOOD, rx=2, lw=3),
            rect(4, 92, 102, 12, WOOD, rx=3, lw=3), shade("M88 94 L104 94 L104 102 L88 102 Z"),
            rect(40, 76, 20, 12, "#C5CCD3", lw=2.4), rect(30, 86, 40, 7, "#C5CCD3", rx=2, lw=2.4),
            rect(8, 24, 84, 56, case, rx=6, lw=3),
            rect(15, 31, 70, 42, screen, rx=3, lw=2),
            path("M70 34 L82 34 L82 46", "none", 2, WHITE),
            rect(74, 84, 28, 8, "#C5CCD3", rx=2, lw=2),
            ellipse(98, 80, 5, 3.5, "#C5CCD3", 2)]


def train():
    """The train carriage: windows with the town rushing past, the long seat along the
    wall, hand straps hanging from the rail, advert panels over the windows."""
    out = [P.flat(CARRIAGE)]
    for x in (-10, 110, 230):
        out += [rect(x + 8, 58, 96, 66, SKY, rx=6, lw=3),
                line("M%d 78 L%d 78 M%d 96 L%d 96 M%d 110 L%d 110" % (
                    x + 22, x + 70, x + 40, x + 96, x + 16, x + 50), 2.2, WHITE),
                rect(x + 20, 96, 20, 28, "#D9ECF8", lw=1.6, fill_opacity=0.7),
                rect(x + 60, 88, 28, 36, "#D9ECF8", lw=1.6, fill_opacity=0.7)]
    for i, x in enumerate(range(2, 320, 54)):
        out.append(rect(x, 34, 46, 16, (YELLOW, "#FF9CC8", "#7FD1C6")[i % 3], rx=2, lw=2))
    out += [line("M-4 22 L324 22", 3)]
    for x in range(20, 320, 40):
        out += [line("M%d 22 L%d 36" % (x, x), 2), circle(x, 42, 6, "none", 2.5, WHITE),
                circle(x, 42, 6, "none", 1.2)]
    out += [rect(-6, 150, 332, 28, SEAT, rx=6), rect(-6, 172, 332, 24, "#3E78A6", rx=4),
            shade("M-6 190 L326 190 L326 196 L-6 196 Z"),
            rect(-6, 124, 332, 10, METAL, rx=2, lw=2.5)]
    out += [rect(150, 56, 8, 150, METAL, rx=3, lw=2.5)]
    out += [P.ground(198, "#C9C2B4"), line("M-4 214 L324 214", 2, "#B3AB99")]
    return out


def shinjuku_cafe():
    """The maid cafe: pink walls with hearts, frilly curtains, a pink chair at a little
    table, a glass case of cakes at the back."""
    out = [P.flat(CAFE_WALL)]
    for y in range(20, 180, 40):
        for x in range(10 + (20 if (y // 40) % 2 else 0), 320, 40):
            out.append(heart(x, y, 5, "#FFC2DC", 0))
    out += P.window(30, 30, 70, 60, SKY, WHITE)
    out += [path("M22 22 Q40 40 30 96 L20 96 Z", CAFE_PINK, 2.5),
            path("M108 22 Q90 40 100 96 L110 96 Z", CAFE_PINK, 2.5),
            path("M18 22 Q40 34 65 22 Q90 34 112 22 L112 16 L18 16 Z", WHITE, 2.5)]
    out += [rect(-6, 130, 180, 60, "#FFF6E6", rx=4), rect(6, 140, 150, 34, "#D9ECF8", rx=3, lw=2.5)]
    for x, c in ((24, "#FFD766"), (54, CAFE_PINK), (84, "#FFFFFF"), (114, "#C98B52")):
        out += [rect(x, 154, 22, 14, c, rx=3, lw=2), path("M%d 154 L%d 150 L%d 154" % (x, x + 11, x + 22),
                                                         RED, 1.6)]
    out += [rect(208, 16, 80, 6, YELLOW, rx=2, lw=2),
            line("M248 22 L248 34", 2), path("M232 34 L264 34 L258 44 L238 44 Z", YELLOW, 2.5)]
    out += [P.ground(196, "#FFF6E6")]
    for i in range(-2, 14):
        for j in range(3):
            if (i + j) % 2 == 0:
                x, y = i * 30 + j * 10, 196 + j * 16
                out.append(path("M%d %d L%d %d L%d %d L%d %d Z" % (
                    x, y, x + 30, y, x + 34, y + 16, x + 4, y + 16), "#FFD0E4", 0))
    out += [rect(100, 176, 60, 8, WHITE, rx=3, lw=2.5), rect(126, 184, 8, 24, WHITE, lw=2.5),
            rect(40, 160, 8, 50, CAFE_PINK, rx=3, lw=2.5),
            path("M30 160 Q44 140 58 160 Z", CAFE_PINK, 2.5),
            rect(32, 182, 40, 10, CAFE_PINK, rx=4, lw=2.5), rect(66, 190, 6, 20, CAFE_PINK, lw=2.5)]
    return out


def daikanyama_shop():
    """The boutique inside: white walls, a rail of bright clothes, spotlights, a tall
    mirror, the fitting room's curtain at the edge and a pale wooden floor."""
    out = [P.flat("#FBF8F3")]
    out += [rect(-6, 0, 332, 12, "#E9E4DA", lw=2.5)]
    for x in (40, 120, 250):
        out += [line("M%d 12 L%d 22" % (x, x), 2.5), path("M%d 22 L%d 22 L%d 32 L%d 32 Z" % (
            x - 6, x + 6, x + 9, x - 9), INK, 2),
            path("M%d 32 L%d 90 L%d 90 L%d 32 Z" % (x - 9, x - 40, x + 40, x + 9), YELLOW, 0,
                 fill_opacity=0.25)]
    out += [line("M4 80 L156 80", 4), line("M20 80 L20 196 M140 80 L140 196", 3)]
    for i, (x, c) in enumerate(((24, RED), (46, BLUE), (68, YELLOW), (90, GREEN), (112, PINK),
                                (132, "#8C7BD8"))):
        out += [path("M%d 80 Q%d 74 %d 70" % (x + 8, x + 8, x + 11), "none", 2),
                path("M%d 86 L%d 86 L%d 140 L%d 140 Z" % (x, x + 16, x + 18, x - 2), c, 2.5),
                path("M%d 86 L%d 84 L%d 86" % (x, x + 8, x + 16), "none", 2)]
    out += [rect(228, 40, 64, 150, "#E4E8EC", rx=30, lw=3),
            rect(236, 50, 48, 130, "#D9ECF8", rx=24, lw=2),
            line("M248 70 L262 60 M246 92 L270 74", 2.5, WHITE)]
    out += [line("M292 20 L326 20", 3),
            path("M296 20 Q302 110 294 200 L326 200 L326 20 Z", "#8C7BD8", 3),
            line("M304 40 Q308 110 302 190 M314 40 Q316 110 312 190", 2, "#6A5CB0")]
    out += P.floorboards(198, "#F0DDC0", "#D9BF98", 30)
    out += [P.skirting(200, "#E9E4DA"), rect(164, 168, 44, 32, WHITE, rx=4, lw=2.5),
            rect(170, 160, 32, 10, PINK, rx=3, lw=2)]
    return out


def daikanyama_studio():
    """The idol studio: a stage under spotlights between red curtains, the practice mirror
    and barre on the left, stars on the dark backdrop, the glossy stage boards."""
    out = [P.flat(NIGHT)]
    out += S.stars_field(40, 20, 240, 140, 22, 11)
    for x0, x1 in ((70, 210), (250, 240), (160, 120)):
        out.append(path("M%d -4 L%d 204 L%d 204 Z" % (x0, x1 - 44, x1 + 44), "#FFF2A8", 0,
                        fill_opacity=0.22))
    out += [sparkle(120, 60, 7), sparkle(220, 40, 5), sparkle(60, 110, 5), star(290, 80, 7)]
    out += [rect(44, 40, 40, 160, "#B9D4EA", lw=3), rect(84, 40, 40, 160, "#B9D4EA", lw=3),
            line("M52 60 L70 46 M50 90 L78 66 M92 60 L110 46 M90 90 L118 66", 2.5, WHITE),
            rect(40, 150, 88, 6, METAL, rx=2, lw=2.5)]
    out += [path("M-6 -4 L44 -4 Q30 100 50 204 L-6 204 Z", CURTAIN, 3),
            path("M326 -4 L276 -4 Q290 100 270 204 L326 204 Z", CURTAIN, 3),
            line("M10 10 Q20 100 14 196 M26 10 Q34 100 32 196 M310 10 Q300 100 306 196 "
                 "M294 10 Q286 100 288 196", 2, "#9C2530"),
            path("M-6 -4 L326 -4 L326 22 Q300 34 280 22 Q260 34 240 22 Q220 34 200 22 Q180 34 "
                 "160 22 Q140 34 120 22 Q100 34 80 22 Q60 34 40 22 Q20 34 -6 22 Z", CURTAIN, 3),
            line("M-4 28 Q160 44 324 28", 2, YELLOW)]
    out += P.floorboards(200, STAGE_FLOOR, "#94602F", 34)
    out += [rect(-6, 196, 332, 8, "#94602F", lw=2.5),
            ellipse(240, 222, 64, 9, "#FFF2A8", 0, fill_opacity=0.35)]
    return out


def sky_tree_inside():
    """Inside the Sky Tree on the fourth floor: the tower's white steel braces across a band
    of windows onto the sky, the floor's big 4F plate, a polished floor."""
    out = [P.flat(TOWER_WALL)]
    out += [rect(-6, 30, 332, 110, SKY, lw=3), S.cloud(70, 70, 0.8), S.cloud(230, 100, 0.6)]
    for x in range(-40, 340, 80):
        out.append(line("M%d 30 L%d 140 M%d 30 L%d 140" % (x, x + 80, x + 80, x), 5, WHITE))
        out.append(line("M%d 30 L%d 140 M%d 30 L%d 140" % (x, x + 80, x + 80, x), 1.6, "#9CC3DE"))
    for x in range(0, 330, 80):
        out.append(rect(x - 5, 28, 10, 114, WHITE, lw=2.5))
    out += [rect(-6, 138, 332, 10, METAL, lw=2.5), rect(-6, 24, 332, 8, METAL, lw=2.5)]
    out += [rect(14, 152, 76, 42, WHITE, rx=6, lw=3), text(52, 187, "4F", 34, BLUE, 3)]
    out += [P.ground(198, "#B9C6D3")]
    for x in range(-20, 340, 50):
        out.append(line("M%d 198 L%d 244" % (x, x - 20 + (x - 160) // 8), 1.6, "#9DAAB8"))
    out += [line("M-4 216 L324 216", 1.6, "#9DAAB8"),
            path("M180 204 L230 204 L220 214 L190 214 Z", WHITE, 0, fill_opacity=0.35)]
    return out


def sky_tree_top():
    """The top deck of the Sky Tree at dusk: a great slanting window onto the evening sky
    with the whole city small below, the little red Tokyo tower among it."""
    out = P.sky(DUSK_TOP, DUSK_LOW, "dusk")
    out += S.stars_field(0, 0, 320, 60, 14, 5)
    base = 176
    x = -4
    heights = (22, 34, 18, 40, 26, 30, 16, 38, 24, 20, 34, 28, 18, 36, 22, 30, 26, 20)
    for i, h in enumerate(heights):
        w = 18
        out.append(rect(x, base - h, w, h + 10, "#6A6FA8", rx=2, lw=1.6, fill_opacity=0.8))
        if i % 2 == 0:
            out.append(rect(x + 6, base - h + 6, 5, 5, YELLOW, lw=0, fill_opacity=0.8))
        x += w
    out += S.tokyo_tower(112, base, 60, 2)
    out += [rect(-6, 176, 332, 24, "#565B94", lw=2)]
    for x in range(-20, 360, 90):
        out.append(path("M%d -6 L%d -6 L%d 204 L%d 204 Z" % (x, x + 12, x - 20, x - 32), "#2B2B40", 3))
    out += [rect(-6, -6, 332, 16, "#2B2B40", lw=3), rect(-6, 192, 332, 10, METAL, lw=2.5)]
    out += [P.ground(200, DECK_FLOOR), line("M-4 218 L324 218", 1.6, "#5E6C92"),
            path("M200 206 L260 206 L252 214 L208 214 Z", WHITE, 0, fill_opacity=0.2)]
    return out


PLACES = [
    ("play_bg_home", "the hero's bedroom", home),
    ("play_bg_train", "inside the train carriage", train),
    ("play_bg_shinjuku_cafe", "the pink maid cafe", shinjuku_cafe),
    ("play_bg_daikanyama_shop", "inside the boutique", daikanyama_shop),
    ("play_bg_daikanyama_studio", "the idol stage under spotlights", daikanyama_studio),
    ("play_bg_sky_tree_inside", "inside the Sky Tree", sky_tree_inside),
    ("play_bg_sky_tree_top", "the Sky Tree's top deck at dusk", sky_tree_top),
]


def main():
    for name, what, draw in PLACES:
        write(name, P.W, P.H, draw(), note="assets/art/_draw/draw_places_rooms.py (%s)" % what)


if __name__ == "__main__":
    main()
