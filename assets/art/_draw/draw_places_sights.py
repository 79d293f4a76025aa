"""Stage pictures of the sights: Yokohama's harbour and Chinatown, the Tokyo tower,
Asakusa's thunder gate and temple, and the football pitch of Shibuya (320 x 240 each).
Each landmark stands left of the middle; the right half behind the hero stays plain."""

from kit import (BLUE, GREEN, INK, METAL, PINK, RED, ROAD, SKY, WHITE, WOOD, YELLOW, circle,
                 ellipse, line, path, rect, shade, sparkle, text, write)
import places_kit as P

SEA = "#3FA7E8"
SEA_LIGHT = "#8FD0F5"
BOARDS = "#D9B27C"
BOARD_SEAM = "#B98E5A"
TILE_GREEN = "#3E7D6A"
TEMPLE_ROOF = "#4F5E66"
TEMPLE_RED = "#D9473A"
STONE = "#CFC8B8"
BRONZE = "#8C7A5A"
LAWN = "#6CC35A"
LAWN_DARK = "#5AB04A"


def yokohama():
    """Yokohama: the harbour with the big Ferris wheel, the tall landmark tower and the
    red-brick warehouses across the water, a wooden pier with its railing."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(250, 30, 0.8)]
    out += [path("M150 160 L156 34 L176 34 L182 160 Z", P.FAR, 2, fill_opacity=0.6),
            rect(150, 28, 32, 10, P.FAR, rx=3, lw=2, fill_opacity=0.6)]
    for y in range(44, 150, 12):
        out.append(line("M158 %d L174 %d" % (y, y), 1.5, "#9CC3DE"))
    out += [rect(214, 124, 96, 40, "#E9A38C", rx=3, lw=2, fill_opacity=0.8),
            rect(210, 118, 104, 10, "#C8553D", rx=2, lw=2, fill_opacity=0.8)]
    for x in range(222, 306, 14):
        out.append(rect(x, 134, 7, 10, "#FFF6E6", rx=3, lw=1.6, fill_opacity=0.8))
    cx, cy, r = 74, 90, 62
    out += [line("M%d %d L%d %d L%d %d" % (cx - 30, cy + r + 14, cx, cy, cx + 30, cy + r + 14), 4),
            circle(cx, cy, r, "none", 3), circle(cx, cy, r - 8, "none", 2)]
    import math
    for i in range(16):
        a = math.radians(i * 22.5)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append(line("M%d %d L%.1f %.1f" % (cx, cy, x, y), 1.5))
        out.append(circle(x, y + 3, 4.5, (RED, YELLOW, BLUE, PINK)[i % 4], 2))
    out += [circle(cx, cy, 12, WHITE, 3), line("M%d %d L%d %d M%d %d L%d %d" % (
        cx, cy, cx, cy - 8, cx, cy, cx + 6, cy), 2)]
    out += [rect(-6, 160, 332, 44, SEA, lw=3),
            line("M20 172 Q30 168 40 172 M120 182 Q130 178 140 182 M230 174 Q240 170 250 174 "
                 "M290 190 Q300 186 310 190", 2, WHITE)]
    out += [path("M222 152 L262 152 L256 162 L228 162 Z", WHITE, 2.5), line("M242 152 L242 136", 2),
            path("M242 136 L256 148 L242 148 Z", RED, 2)]
    out += [path("M100 60 Q106 54 112 60 Q118 54 124 60", "none", 2.2),
            path("M262 80 Q267 75 272 80 Q277 75 282 80", "none", 2.2)]
    out += [P.ground(204, BOARDS)]
    for x in range(-10, 330, 22):
        out.append(line("M%d 206 L%d 244" % (x, x - 8), 1.6, BOARD_SEAM))
    out += [rect(-6, 192, 332, 6, WHITE, rx=2, lw=2.5)]
    for x in range(10, 320, 44):
        out.append(rect(x, 192, 6, 14, WHITE, lw=2.5))
    return out


def yokohama_chinatown():
    """Yokohama Chinatown: the red gate with its green-tiled roof over the street, red
    lanterns strung across, shop fronts with curled eaves."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(230, 18, 0.6)]
    for x, w, wall in ((-6, 110, "#F2C94C"), (100, 90, "#E8B04A"), (186, 140, "#F2D58A")):
        out += [rect(x, 96, w, 116, wall, rx=2, lw=3),
                path("M%d 100 Q%d 80 %d 84 L%d 84 Q%d 80 %d 100 Z" % (
                    x - 8, x - 4, x + 10, x + w - 10, x + w + 4, x + w + 8), TILE_GREEN, 3)]
    out += [rect(8, 124, 40, 50, RED, rx=3, lw=2.5), rect(56, 124, 40, 50, RED, rx=3, lw=2.5),
            rect(112, 120, 66, 40, "#FFF6E6", rx=3, lw=2.5),
            rect(200, 118, 112, 58, "#FFF6E6", rx=3, lw=2.5, fill_opacity=0.7),
            ellipse(144, 180, 22, 8, "#C9CDD3", 2.5), rect(124, 168, 40, 12, METAL, rx=3, lw=2.5),
            path("M132 164 Q128 156 134 150 M146 162 Q142 154 148 148 M158 164 Q154 156 160 150",
                 "none", 2)]
    out += [rect(14, 28, 14, 184, RED, lw=3), rect(292, 28, 14, 184, RED, lw=3),
            rect(2, 40, 316, 16, RED, rx=3), rect(20, 58, 280, 8, RED, lw=2.5),
            path("M-6 40 Q4 14 30 20 L290 20 Q316 14 326 40 Z", TILE_GREEN, 3),
            line("M30 28 L290 28", 2, "#7FC2AD"),
            rect(132, 42, 56, 12, YELLOW, rx=2, lw=2),
            shade("M300 60 L306 60 L306 212 L300 212 Z")]
    out += [line("M20 72 Q90 86 160 74 Q230 86 300 72", 1.8)]
    for x, y in ((46, 82), (82, 84), (118, 80), (160, 76)):
        out += P.lantern(x, y + 12, 16, 20, RED)
    out += [P.ground(208, "#D8D2C4"), line("M-4 222 L324 222", 2, "#BDB6A6")]
    return out


def tokyo_tower():
    """The Tokyo tower: red and white, its lattice and two decks, rising from the trees of
    the park on the left, the rail of the viewing deck in front."""
    out = P.sky("#9AD8FF", "#E9F7FF") + [P.cloud(250, 36, 0.9), P.cloud(300, 90, 0.6)]
    cx, base, top = 96, 210, 2
    out += [path("M%d %d Q%d 120 %d %d L%d %d Q%d 120 %d %d Z" % (
        cx - 70, base, cx - 16, cx - 5, top + 10, cx + 5, top + 10, cx + 16, cx + 70, base),
        RED, 3)]
    for y0, y1, half0, half1 in ((150, 210, 44, 70), (96, 150, 24, 44), (40, 96, 12, 24)):
        out.append(line("M%d %d L%d %d M%d %d L%d %d" % (
            cx - half0, y0, cx + half1 * 0.5, y1, cx + half0, y0, cx - half1 * 0.5, y1), 1.8,
            "#FFD6CF"))
    out += [path("M%d 210 Q%d 178 %d 170 Q%d 178 %d 210 Z" % (cx - 42, cx - 30, cx, cx + 30, cx + 42),
                 "#BDE8FF", 0)]
    out += [rect(cx - 32, 118, 64, 16, WHITE, rx=3), rect(cx - 30, 122, 60, 6, "#9ED7F5", lw=1.6),
            rect(cx - 16, 62, 32, 12, WHITE, rx=3), rect(cx - 12, 22, 24, 6, WHITE, rx=2, lw=2.5),
            rect(cx - 46, 166, 92, 8, WHITE, rx=2, lw=2.5),
            line("M%d %d L%d %d" % (cx, top + 10, cx, -6), 3)]
    out += [rect(180, 170, 60, 40, "#F2E6D8", rx=3, lw=2, fill_opacity=0.6),
            rect(240, 158, 80, 52, "#F2E6D8", rx=3, lw=2, fill_opacity=0.6)]
    out += P.tree(20, 214, 22) + P.tree(170, 214, 20) + P.tree(-6, 214, 18)
    out += [P.ground(208, ROAD), rect(-6, 226, 332, 18, P.LEAF, lw=3)]
    out += [rect(-6, 186, 332, 6, METAL, rx=2, lw=2.5), line("M-4 200 L324 200", 2.5, METAL)]
    for x in range(12, 320, 40):
        out.append(rect(x, 186, 6, 24, METAL, lw=2.5))
    return out


def asakusa():
    """Asakusa: the thunder gate with its giant red lantern, the shop roofs of the market
    street beyond and the Sky Tree far off on the right."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(200, 24, 0.7)]
    out += [path("M276 170 L282 8 L290 8 L296 170 Z", P.FAR, 2, fill_opacity=0.6),
            rect(274, 54, 24, 8, P.FAR, rx=3, lw=2, fill_opacity=0.6),
            rect(277, 30, 18, 6, P.FAR, rx=2, lw=2, fill_opacity=0.6)]
    for x in (190, 246):
        out += [rect(x, 150, 54, 60, "#F6E9DC", rx=2, lw=2, fill_opacity=0.8),
                path("M%d 152 L%d 138 L%d 138 L%d 152 Z" % (x - 6, x + 6, x + 48, x + 60),
                     TEMPLE_ROOF, 2, fill_opacity=0.8)]
    out += [rect(14, 96, 16, 116, TEMPLE_RED, lw=3), rect(160, 96, 16, 116, TEMPLE_RED, lw=3),
            rect(4, 84, 182, 18, TEMPLE_RED, rx=2, lw=3),
            path("M-16 88 Q-4 52 30 54 L160 54 Q194 52 206 88 Q170 74 95 74 Q20 74 -16 88 Z",
                 TEMPLE_ROOF, 3),
            path("M10 60 Q95 40 180 60 L170 50 Q95 32 20 50 Z", TEMPLE_ROOF, 3),
            line("M20 66 L170 66", 2, "#7D8A96"),
            shade("M170 100 L176 100 L176 212 L170 212 Z")]
    out += [line("M95 102 L95 110", 3),
            rect(58, 110, 74, 80, RED, rx=30, lw=3),
            rect(70, 106, 50, 8, INK, rx=2, lw=0), rect(70, 186, 50, 8, INK, rx=2, lw=0),
            line("M62 130 Q95 126 128 130 M60 170 Q95 174 130 170", 2, "#B8322A"),
            text(95, 160, "雷門", 24, INK, 0),
            shade("M112 114 Q134 130 132 150 Q130 174 112 188 Q124 150 112 114 Z")]
    out += [P.ground(208, STONE)]
    for x in range(-20, 340, 40):
        out.append(line("M%d 208 L%d 244" % (x, x - 12), 1.6, "#B3AB99"))
    out.append(line("M-4 224 L324 224", 1.6, "#B3AB99"))
    return out


def asakusa_temple():
    """Asakusa temple: the main hall's great roof and red pillars, the bronze incense
    burner smoking in front, the five-storey pagoda at the side."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(290, 40, 0.6)]
    out += [path("M300 150 L304 20 L310 20 L314 150 Z", P.FAR, 2, fill_opacity=0.55)]
    for i in range(5):
        y = 40 + i * 24
        half = 16 + i * 3
        out += [rect(32 - half * 0.6, y + 6, half * 1.2, 18, TEMPLE_RED, lw=2),
                path("M%.1f %d Q32 %d %.1f %d Z" % (32 - half, y + 8, y - 4, 32 + half, y + 8),
                     TEMPLE_ROOF, 2.5)]
    out += [line("M32 28 L32 10", 2.5)]
    out += [rect(76, 104, 234, 108, TEMPLE_RED, lw=3),
            rect(96, 124, 194, 70, "#FFE7A0", lw=2.5),
            path("M46 108 Q70 64 120 60 L266 60 Q316 64 340 108 Q290 92 193 92 Q96 92 46 108 Z",
                 TEMPLE_ROOF, 3),
            path("M96 66 Q193 36 290 66 L272 50 Q193 24 114 50 Z", TEMPLE_ROOF, 3),
            line("M70 98 Q193 80 316 98", 2, "#7D8A96")]
    for x in (96, 150, 236, 290):
        out.append(rect(x - 5, 110, 10, 102, "#B8322A", lw=2.5))
    out += [P.lantern(140, 150, 40, 46, RED)]
    out += [rect(74, 196, 240, 16, STONE, rx=2, lw=2.5)]
    out += [P.ground(210, STONE), line("M-4 226 L324 226", 1.6, "#B3AB99")]
    out += [ellipse(60, 196, 34, 8, BRONZE, 3), rect(34, 164, 52, 32, BRONZE, rx=6, lw=3),
            path("M26 166 Q60 146 94 166 Z", BRONZE, 3), rect(52, 196, 16, 14, BRONZE, lw=2.5),
            path("M50 146 Q40 126 52 110 Q64 94 54 76", "none", 3, "#E9E4DA"),
            path("M66 146 Q76 128 66 112 Q58 98 70 84", "none", 3, "#E9E4DA")]
    return out


def shibuya_pitch():
    """The football pitch in Shibuya: stands full of fans under the sky, striped grass,
    the white lines of the penalty area (the goal is brought in by the page itself)."""
    out = P.sky(SKY, "#EAF7FF")
    out += [rect(-6, 50, 332, 72, "#7D8A96", lw=3), rect(-6, 44, 332, 10, METAL, rx=2, lw=2.5)]
    colours = (RED, YELLOW, BLUE, WHITE, PINK, GREEN)
    for row in range(4):
        y = 60 + row * 15
        for i in range(24):
            x = 4 + i * 14 + (7 if row % 2 else 0)
            out.append(circle(x, y, 4.5, colours[(i + row * 2) % 6], 1.6))
    out += [rect(-6, 116, 332, 10, WHITE, lw=2.5)]
    for x in range(0, 320, 64):
        out.append(rect(x + 8, 118, 40, 6, BLUE if x % 128 else RED, lw=0))
    out += [P.ground(126, LAWN)]
    for i in range(6):
        out.append(path("M%d 126 L%d 126 L%d 244 L%d 244 Z" % (
            -20 + i * 64, 12 + i * 64, -4 + i * 72, -48 + i * 72), LAWN_DARK, 0))
    out += [line("M-4 150 L324 150", 3, WHITE), line("M60 150 L30 244 M260 150 L290 244", 3, WHITE),
            ellipse(160, 196, 4, 2.5, WHITE, 0)]
    return out


PLACES = [
    ("play_bg_yokohama", "Yokohama harbour with the Ferris wheel", yokohama),
    ("play_bg_yokohama_chinatown", "Yokohama Chinatown's gate and lanterns", yokohama_chinatown),
    ("play_bg_tokyo_tower", "the red and white Tokyo tower", tokyo_tower),
    ("play_bg_asakusa", "Asakusa's thunder gate and its lantern", asakusa),
    ("play_bg_asakusa_temple", "the temple hall, pagoda and incense burner", asakusa_temple),
    ("play_bg_shibuya_pitch", "the football pitch and its stands", shibuya_pitch),
]


def main():
    for name, what, draw in PLACES:
        write(name, P.W, P.H, draw(), note="assets/art/_draw/draw_places_sights.py (%s)" % what)


if __name__ == "__main__":
    main()
