"""Stage pictures of the city streets: the home's front, Tachikawa station, Shinjuku,
Shibuya's crossing, Daikanyama, Tokyo station and the Sky Tree (320 x 240 each). The
landmark stands left of the middle; the right half behind the hero stays plain."""

from kit import (BLUE, GREEN, INK, METAL, PINK, RED, ROAD, SKY, WHITE, WOOD, YELLOW, circle,
                 ellipse, line, path, rect, shade, sparkle, write)
import places_kit as P
import scenery as S

BRICK = "#C8553D"
BRICK_LIGHT = "#E9A38C"
ASPHALT = "#8E8E9A"
CONCRETE = "#C9CDD3"
WALL_CREAM = "#FFF1D6"
WALL_YELLOW = "#FCE7B2"
GLASS = "#9ED7F5"
BRONZE = "#8C7A5A"
NEON = ("#FF5FA2", "#3FD0FF", YELLOW, "#9B7CFF")
SPOOKY_TOP = "#5B4E9A"
SPOOKY_LOW = "#E7B8D4"
SPOOKY_LEAF = "#4E8F5A"
DUSK_TOP = "#FFB98A"
DUSK_LOW = "#FFE7C9"


def home_front():
    """Outside the hero's flat: a two-storey block with the upstairs window the basin comes
    from, a hedge, a telegraph pole and the quiet street."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(248, 40, 0.9), P.cloud(60, 26, 0.7)]
    out += [rect(-6, 60, 212, 152, WALL_YELLOW, rx=3), rect(-10, 52, 222, 12, "#B5835A", rx=3),
            shade("M196 64 L205 64 L205 208 L196 208 Z")]
    for x in (14, 76, 138):
        out += P.window(x, 78, 44, 34, GLASS)
        out.append(rect(x - 8, 116, 60, 6, METAL, rx=2, lw=2.5))
    out += [path("M138 78 L160 78 L160 112 L138 112 Z", "#FFF6E6", 2),
            rect(22, 146, 34, 60, WOOD, rx=3), circle(50, 178, 2.6, YELLOW, 2),
            rect(16, 140, 46, 8, "#B5835A", rx=2, lw=2.5)]
    out += P.window(92, 150, 48, 32, GLASS)
    out += [rect(-6, 186, 216, 24, P.LEAF, rx=10, lw=3),
            line("M20 194 Q26 190 32 194 M70 196 Q76 192 82 196 M130 194 Q136 190 142 194", 2,
                 P.LEAF_DARK)]
    out += [rect(226, 20, 10, 192, "#B7A58C", lw=3), rect(214, 40, 34, 6, "#B7A58C", lw=2.5),
            line("M-4 30 Q110 48 231 43 Q280 38 324 52", 1.6),
            line("M-4 40 Q110 58 231 52 Q280 46 324 62", 1.6)]
    out += [P.ground(206, ROAD), rect(-6, 224, 332, 20, ASPHALT, lw=3),
            line("M20 232 L60 232 M110 232 L150 232 M200 232 L240 232 M290 232 L330 232", 3,
                 WHITE)]
    return out


def tachikawa():
    """Tachikawa: the station building with its glass front and clock, the monorail
    gliding along its beam overhead, the plaza in front."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(268, 26, 0.8)]
    out += P.far_block(196, 150, 40, 70) + P.far_block(238, 150, 34, 52) + P.far_block(276, 150, 46, 84)
    out += [rect(-6, 96, 186, 116, "#F2E6D8", rx=4), rect(-10, 88, 196, 12, "#B5835A", rx=3)]
    for x in range(4, 170, 28):
        out.append(rect(x, 128, 24, 70, GLASS, rx=2, lw=2))
        out.append(line("M%d 140 L%d 150" % (x + 6, x + 12), 2, WHITE))
    out += [shade("M168 100 L178 100 L178 210 L168 210 Z"),
            circle(90, 112, 11, WHITE, 3), line("M90 112 L90 105 M90 112 L95 115", 2.2),
            rect(50, 100, 24, 10, BLUE, rx=2, lw=2), rect(106, 100, 24, 10, BLUE, rx=2, lw=2)]
    out += [rect(56, 70, 18, 140, CONCRETE, rx=3), rect(40, 62, 50, 12, CONCRETE, rx=3),
            rect(300, 70, 18, 140, CONCRETE, rx=3), rect(284, 62, 50, 12, CONCRETE, rx=3),
            rect(-6, 52, 332, 14, CONCRETE, rx=3),
            shade("M-6 60 L326 60 L326 66 L-6 66 Z")]
    cars = [(110, 12), (176, 12), (242, 12)]
    for x, y in cars:
        out += [rect(x, y + 10, 64, 32, WHITE, rx=10), rect(x + 2, y + 32, 60, 6, "#FF9B3D", lw=0),
                rect(x + 8, y + 16, 14, 11, GLASS, rx=2, lw=2), rect(x + 26, y + 16, 14, 11, GLASS,
                                                                  rx=2, lw=2),
                rect(x + 44, y + 16, 14, 11, GLASS, rx=2, lw=2)]
    out.append(path("M110 22 Q92 24 90 42 Q92 52 110 52 Z", WHITE, 3))
    out += [P.ground(208, ROAD),
            line("M-4 224 L324 224", 2, "#BDB6A6"), line("M40 208 L20 244 M120 208 L110 244 "
                                                         "M200 208 L204 244 M280 208 L292 244",
                                                         2, "#BDB6A6")]
    return out


def shinjuku():
    """Shinjuku at dusk: the twin-topped city hall and a cocoon-shaped tower far off, neon
    signs stacked on the buildings of the left, the pavement and a zebra crossing."""
    out = P.sky(DUSK_TOP, DUSK_LOW)
    out += [path("M196 200 L196 60 L214 60 L214 40 L242 40 L242 60 L260 60 L260 200 Z", P.FAR,
                 2, fill_opacity=0.6),
            path("M214 60 L214 30 L222 30 L222 60 M234 60 L234 30 L242 30 L242 60", "none", 2),
            path("M278 200 Q270 100 282 40 Q292 10 300 40 Q312 100 304 200 Z", P.FAR, 2,
                 fill_opacity=0.6),
            line("M284 60 L300 90 M282 100 L304 130 M298 50 L284 80 M302 100 L282 140", 1.6,
                 "#9CC3DE")]
    out += P.far_block(150, 200, 40, 110) + P.far_block(262, 200, 20, 60)
    for x in range(200, 258, 12):
        for y in range(70, 190, 14):
            out.append(rect(x, y, 5, 7, "#9CC3DE", lw=0, fill_opacity=0.5))
    out += P.block(-6, 208, 70, 160, "#6E5A7E", win="#FFE7A0", cols=3)
    out += P.block(60, 208, 64, 120, "#54607E", win="#FFE7A0", cols=3)
    out += P.block(120, 208, 50, 90, "#8A5A7E", win="#FFE7A0", cols=2)
    for i, (x, y, w, h) in enumerate(((6, 70, 16, 56), (44, 96, 16, 60), (70, 110, 46, 14),
                                      (84, 132, 14, 44), (128, 140, 36, 12), (136, 160, 14, 36))):
        out.append(rect(x, y, w, h, NEON[i % 4], rx=3, lw=2.5))
        out.append(rect(x + 3, y + 3, w - 6, h - 6, "none", rx=2, lw=1.6, stroke=WHITE))
    out += [P.ground(208, ROAD), rect(-6, 226, 332, 18, ASPHALT, lw=3),
            line("M-4 217 L324 217", 2, "#BDB6A6")]
    for x in range(6, 320, 22):
        out.append(rect(x, 230, 12, 12, WHITE, lw=0))
    out += [sparkle(180, 30, 5, WHITE), sparkle(140, 18, 3.5, WHITE)]
    return out


def shibuya():
    """Shibuya: the scramble crossing, its big screens on the buildings, the silver
    cylinder of the fashion tower and the faithful dog's statue on the left."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(250, 22, 0.8)]
    out += P.far_block(180, 170, 48, 96) + P.far_block(226, 170, 40, 70) + P.far_block(264, 170, 60, 110)
    out += [rect(-6, 46, 70, 168, "#D7DEE5"), rect(-6, 40, 74, 12, METAL, rx=4),
            shade("M52 52 L63 52 L63 212 L52 212 Z"),
            rect(20, 56, 16, 150, "#F4F1EA", rx=3, lw=2.5)]
    for y in range(64, 200, 18):
        out.append(line("M-4 %d L20 %d M36 %d L62 %d" % (y, y, y, y), 2))
    out += [rect(66, 64, 110, 150, "#EFE6DA", rx=4), rect(62, 58, 118, 10, "#B5835A", rx=3),
            rect(76, 76, 90, 54, "#2E3A66", rx=3),
            rect(80, 80, 82, 46, BLUE, rx=2, lw=0, fill_opacity=0.85),
            circle(104, 102, 14, PINK, 0), circle(134, 96, 10, YELLOW, 0),
            path("M84 122 Q110 104 158 120 L158 126 L84 126 Z", "#7CDB72", 0),
            rect(76, 76, 90, 54, "none", rx=3)]
    for x in range(78, 170, 22):
        out.append(rect(x, 146, 14, 16, GLASS, rx=2, lw=2))
        out.append(rect(x, 176, 14, 16, GLASS, rx=2, lw=2))
    out += [P.ground(198, ASPHALT)]
    for i in range(9):
        x = -20 + i * 40
        out.append(path("M%d 204 L%d 204 L%d 244 L%d 244 Z" % (x, x + 22, x + 34, x + 8), WHITE,
                        0))
    out += [rect(-6, 198, 332, 6, ROAD, lw=2.5)]
    out += P.crowd_heads(192, (130, 152), ("#3FAE5A", "#FFD23F"))
    out += [rect(8, 176, 44, 26, "#CFC8B8", rx=2, lw=3),
            ellipse(24, 172, 11, 7, BRONZE, 2.5), rect(32, 150, 12, 24, BRONZE, rx=5, lw=2.5),
            circle(40, 146, 8, BRONZE, 2.5), path("M34 140 L36 132 L42 138 Z", BRONZE, 2),
            ellipse(47, 148, 4, 3, BRONZE, 2), circle(41, 144, 1.4, INK, 0),
            path("M14 170 Q6 162 10 156", "none", 3)]
    return out


def daikanyama():
    """Daikanyama: low, smart white shops with awnings and big windows, a bakery with its
    hanging loaf sign, a cafe terrace with a parasol, street trees, a brick pavement."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(230, 30, 0.9), P.cloud(90, 20, 0.6)]
    out += [rect(-6, 84, 120, 128, WHITE, rx=4), rect(-10, 78, 128, 10, "#6B6B78", rx=3),
            rect(8, 110, 90, 64, GLASS, rx=3, lw=2.5),
            path("M4 96 L108 96 L112 110 L0 110 Z", "#3FAE5A", 3)]
    for x in range(8, 104, 16):
        out.append(path("M%d 96 L%d 96 L%d 110 L%d 110 Z" % (x, x + 8, x + 9, x - 1), WHITE, 0))
    out += [path("M4 96 L108 96 L112 110 L0 110 Z", "none", 3)]
    out += [rect(112, 110, 80, 102, "#F6E9DC", rx=4), rect(108, 104, 88, 10, WOOD, rx=3),
            rect(122, 126, 60, 50, GLASS, rx=3, lw=2.5), line("M152 126 L152 176", 2.5),
            line("M118 116 L118 124", 2), rect(106, 124, 24, 16, WHITE, rx=3, lw=2.5),
            path("M110 134 Q118 124 126 134 Q118 138 110 134 Z", "#E0A15A", 2),
            rect(196, 60, 128, 152, "#FAF6F0", rx=4), rect(192, 54, 136, 10, "#B7C3CE", rx=3),
            rect(214, 84, 92, 70, GLASS, rx=3, lw=2.5, fill_opacity=0.7),
            shade("M300 64 L322 64 L322 212 L300 212 Z")]
    out += [rect(52, 176, 4, 30, INK, lw=0), path("M20 178 Q54 150 88 178 Z", RED, 3),
            path("M38 178 Q54 158 54 150 Q54 158 70 178", "none", 2, WHITE),
            ellipse(40, 200, 12, 4, WOOD, 2.5), rect(38, 200, 4, 10, INK, lw=0),
            ellipse(70, 200, 12, 4, WOOD, 2.5), rect(68, 200, 4, 10, INK, lw=0)]
    out += P.tree(104, 210, 26) + P.tree(316, 210, 24)
    out += [P.ground(210, "#D9A08A")]
    for y in (218, 228, 238):
        out.append(line("M-4 %d L324 %d" % (y, y), 1.6, "#B77F6B"))
    for i in range(14):
        x = i * 26 + (13 if i % 2 else 0)
        out.append(line("M%d 210 L%d 218 M%d 218 L%d 228 M%d 228 L%d 238" % (
            x, x, x + 13, x + 13, x, x), 1.6, "#B77F6B"))
    return out


def tokyo():
    """Tokyo: the red-brick station with its domes behind, and in front on the left the
    railway arches with a little bar under them: lanterns, curtain, counter and stools."""
    out = P.sky(SKY, "#EAF7FF") + [P.cloud(270, 24, 0.7)]
    body = "#D9715A"
    out += [rect(-6, 70, 332, 100, body, rx=2, lw=3),
            line("M-4 100 L324 100 M-4 132 L324 132", 3, WHITE)]
    for x in range(4, 170, 22):
        out.append(rect(x, 106, 10, 18, "#FFF6E6", rx=4, lw=2))
        out.append(rect(x, 140, 10, 18, "#FFF6E6", rx=4, lw=2))
    for cx in (70, 262):
        out += [rect(cx - 30, 46, 60, 40, body, rx=3),
                path("M%d 48 Q%d 10 %d 4 Q%d 10 %d 48 Z" % (cx - 34, cx - 30, cx, cx + 30, cx + 34),
                     "#6E8A86", 3),
                line("M%d 4 L%d -6" % (cx, cx), 2.5), line("M%d 62 L%d 62" % (cx - 30, cx + 30), 3,
                                                          WHITE)]
    out += [rect(-6, 120, 186, 92, BRICK, rx=2, lw=3), rect(-10, 112, 196, 12, CONCRETE, rx=3),
            rect(-6, 100, 186, 14, "#3FAE5A", rx=3, lw=2.5),
            rect(10, 98, 60, 6, YELLOW, lw=0), rect(100, 98, 60, 6, YELLOW, lw=0)]
    out += [path("M8 212 L8 160 Q8 136 44 136 Q80 136 80 160 L80 212 Z", "#3B2A20", 3),
            path("M100 212 L100 160 Q100 136 136 136 Q172 136 172 160 L172 212 Z", "#3B2A20", 3),
            path("M102 212 L102 160 Q102 138 136 138 Q170 138 170 160 L170 212 Z", "#FFCF7A", 0),
            rect(108, 152, 56, 18, "#2F4B7C", lw=2.5),
            line("M122 152 L122 170 M136 152 L136 170 M150 152 L150 170", 2, WHITE),
            rect(110, 180, 52, 10, WOOD, rx=2, lw=2.5)]
    for x in (118, 136, 154):
        out += [rect(x - 2, 196, 4, 14, INK, lw=0), ellipse(x, 196, 7, 3, WOOD, 2)]
    out += P.lantern(88, 160, 14, 20, RED) + P.lantern(184, 150, 12, 18, RED)
    for y in (140, 160, 180, 200):
        out.append(line("M-4 %d L8 %d M80 %d L100 %d M172 %d L180 %d" % (y, y, y, y, y, y), 1.6,
                        "#9C3F2D"))
    out += [P.ground(210, ROAD), line("M-4 222 L324 222", 2, "#BDB6A6")]
    return out


def sky_tree():
    """The Sky Tree from its foot under a spooky violet evening sky (zombies live here): the
    white lattice tower climbing out of the picture, low buildings and trees at its base."""
    out = P.sky(SPOOKY_TOP, SPOOKY_LOW) + [
        circle(262, 36, 16, "#FFF2A8", 2.5), circle(256, 32, 3, "#F0DC84", 0),
        S.cloud(230, 56, 1.0, "#D9CFF0"), S.cloud(30, 90, 0.7, "#D9CFF0"),
        S.cloud(292, 122, 0.6, "#D9CFF0")]
    cx = 110
    out += [path("M%d 212 L%d -4 L%d -4 L%d 212 Z" % (cx - 34, cx - 12, cx + 12, cx + 34),
                 "#EEF4FA", 3)]
    for y in range(12, 206, 22):
        t = (212 - y) / 216.0
        half = 34 - 22 * t
        out.append(line("M%.1f %d L%.1f %d M%.1f %d L%.1f %d" % (
            cx - half, y, cx + half * 0.9, y + 22, cx + half, y, cx - half * 0.9, y + 22), 1.6,
            "#9CC3DE"))
    out += [rect(cx - 26, 60, 52, 16, "#B9D4EA", rx=6, lw=3),
            rect(cx - 21, 18, 42, 12, "#B9D4EA", rx=5, lw=3),
            line("M%d 64 L%d 64 M%d 22 L%d 22" % (cx - 20, cx + 20, cx - 16, cx + 16), 2, WHITE)]
    out += P.far_block(180, 208, 60, 40, windows=True) + P.far_block(246, 208, 50, 56)
    out += P.block(-6, 212, 70, 56, "#F2E6D8", cols=3) + P.block(150, 212, 50, 36, "#E8EEF4",
                                                                    cols=2)
    out += (P.tree(60, 212, 18, SPOOKY_LEAF) + P.tree(170, 214, 16, SPOOKY_LEAF) +
            P.tree(308, 212, 20, SPOOKY_LEAF))
    out += [P.ground(208, ROAD), rect(-6, 226, 332, 18, SPOOKY_LEAF, lw=3)]
    return out


PLACES = [
    ("play_bg_home_front", "the street in front of the hero's flat", home_front),
    ("play_bg_tachikawa", "Tachikawa station and its monorail", tachikawa),
    ("play_bg_shinjuku", "Shinjuku's towers and neon at dusk", shinjuku),
    ("play_bg_shibuya", "Shibuya's scramble crossing and screens", shibuya),
    ("play_bg_daikanyama", "Daikanyama's smart low shops and trees", daikanyama),
    ("play_bg_tokyo", "Tokyo station's red brick and the bar under the arches", tokyo),
    ("play_bg_sky_tree", "the Sky Tree from its foot", sky_tree),
]


def main():
    for name, what, draw in PLACES:
        write(name, P.W, P.H, draw(), note="assets/art/_draw/draw_places_city.py (%s)" % what)


if __name__ == "__main__":
    main()
