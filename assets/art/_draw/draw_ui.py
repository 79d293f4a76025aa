"""Buttons, plates, icons, switches and the play frame: the screens' furniture.
Labels on buttons are drawn by the code, so plates carry no words."""

from kit import (BLUE, CREAM, DEEP_BLUE, INK, METAL, RED, WHITE, YELLOW, GREEN, circle, ellipse,
                 group, line, path, rect, star, text, write)
import hero as H

LIP = 5  # the darker strip under a plate that makes it read as pressable


def plate(w, h, face=WHITE, lip=BLUE, rx=14, inset=2):
    """A button plate filling w x h: the face sits on a lip of the given colour."""
    x, y = inset, inset
    fw, fh = w - 2 * inset, h - 2 * inset - LIP
    return [rect(x, y + LIP, fw, fh, lip, rx=rx),
            rect(x, y, fw, fh, face, rx=rx),
            path("M%d %d Q%d %d %d %d" % (x + rx * 0.7, y + 5, x + 4, y + 5, x + 5, y + rx),
                 "none", 2.2, WHITE, stroke_opacity=0.9) if face != WHITE else "",
            line("M%d %d L%d %d" % (x + rx, y + 4.5, x + fw * 0.35, y + 4.5), 2.2,
                 BLUE if face == WHITE else WHITE, stroke_opacity=0.35)]


def badge(size, fill, glyph):
    c = size / 2
    r = c - 3
    return [circle(c, c + 2, r, "#00000000", 0),
            circle(c, c + 2.5, r, {BLUE: DEEP_BLUE}.get(fill, INK), 0, fill_opacity=0.35),
            circle(c, c, r, fill), *glyph(c, r)]


def glyph_fb(c, r):
    s = r / 25.0
    return [text(c + 1 * s, c + 13 * s, "f", 36 * s, WHITE, 0)]


def glyph_bird(c, r):
    s = r / 25.0
    def p(x, y):
        return "%.1f %.1f" % (c + x * s, c + y * s)
    body = ("M" + p(-14, 4) + " Q" + p(-8, 14) + " " + p(4, 12) + " Q" + p(14, 8) + " " +
            p(15, -6) + " L" + p(20, -9) + " L" + p(15, -10) + " Q" + p(10, -16) + " " +
            p(4, -10) + " Q" + p(2, -2) + " " + p(-2, 0) + " Q" + p(-10, -2) + " " +
            p(-15, -10) + " Q" + p(-16, -2) + " " + p(-10, 2) + " Q" + p(-14, 3) + " " +
            p(-14, 4) + " Z")
    return [path(body, WHITE, 0), circle(c + 9 * s, c - 8 * s, 1.6 * s, fill_for_eye(), 0)]


def fill_for_eye():
    return "#3FB6F0"


def glyph_line(c, r):
    s = r / 25.0
    bubble = ("M%.1f %.1f" % (c - 16 * s, c - 2 * s) +
              " A%.1f %.1f 0 1 1 %.1f %.1f" % (17 * s, 13 * s, c + 4 * s, c + 10.5 * s) +
              " L%.1f %.1f L%.1f %.1f Z" % (c - 6 * s, c + 17 * s, c - 4 * s, c + 9 * s))
    return [path(bubble, WHITE, 0),
            text(c + 0.5 * s, c + 2.5 * s, "LINE", 8.5 * s, GREEN, 0)]


def glyph_gear(c, r):
    s = r / 25.0
    from kit import star_points
    teeth = star_points(c, c, 16 * s, 12 * s, 8, -90)
    return ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="%.1f" '
            'stroke-linejoin="round"/>' % (teeth, WHITE, WHITE, 4 * s),
            circle(c, c, 5.5 * s, METAL, 0)]


def draw_buttons():
    write("title_btn_bg_1", 140, 50, plate(140, 50))
    write("title_btn_bg_0", 140, 56, plate(140, 56, "#FFF3C4", "#E0A800"))
    write("play_btn_bg", 140, 56, plate(140, 56, WHITE, BLUE, rx=16) +
          [rect(9, 7, 122, 36, "none", rx=11, lw=1.5, stroke=BLUE, stroke_dasharray="3 4",
                stroke_opacity=0.5)])
    write("select_btn_bg_0", 140, 50, plate(140, 50, WHITE, "#8D9AA6"))
    write("select_btn_bg_1", 140, 50, plate(140, 50, "#E3F3FF", BLUE))
    write("result_bg_btn_1", 150, 50, plate(150, 50))
    write("result_bg_btn_2", 150, 56, plate(150, 56, "#FFF3C4", "#E0A800"))
    write("popup_btn_bg", 110, 44, plate(110, 44, WHITE, BLUE, rx=12))


def draw_icons():
    for size, prefix in ((56, "title_btn_"), (64, "result_btn_")):
        write(prefix + "fb", size, size, badge(size, "#3B64B5", glyph_fb))
        write(prefix + "tw", size, size, badge(size, "#3FB6F0", glyph_bird))
        write(prefix + "line", size, size, badge(size, "#36B84B", glyph_line))
    write("title_btn_setting", 56, 56, badge(56, "#8D9AA6", glyph_gear))
    write("play_btn_close", 36, 36, [circle(18, 19.5, 15, INK, 0, fill_opacity=0.3),
                                     circle(18, 18, 15, WHITE),
                                     line("M12 12 L24 24 M24 12 L12 24", 3.4, BLUE)])
    arrow_r = "M15 11 L27 20 L15 29 Z"
    arrow_l = "M25 11 L13 20 L25 29 Z"
    for name, arrow in (("select_btn_r", arrow_r), ("select_btn_l", arrow_l)):
        write(name, 40, 40, [circle(20, 21.5, 17, DEEP_BLUE, 0), circle(20, 20, 17, BLUE),
                             path(arrow, WHITE, 2.4, WHITE)])
    write("select_index", 12, 12, [circle(6, 6, 4.8, BLUE, 1.5)])
    write("select_star", 16, 16, [star(8, 8.6, 6.8, YELLOW, 1.6)])
    # The flowchart: an ending not yet cleared is the contents' star as a grey outline, and
    # the contents' button to the chart is a small plate with three linked boxes on it.
    from kit import star_points
    write("flow_star_off", 16, 16,
          ['<polygon points="%s" fill="#EEF1F4" stroke="#9AA3AB" stroke-width="1.6" '
           'stroke-linejoin="round"/>' % star_points(8, 8.6, 6.8, 6.8 * 0.48)])
    write("select_btn_flow", 28, 22,
          [rect(2, 4, 24, 16, DEEP_BLUE, rx=5, lw=0), rect(2, 2, 24, 16, BLUE, rx=5, lw=1.5),
           line("M14 8 L14 10 M9 10 L19 10 M9 10 L9 12 M19 10 L19 12", 1.4, WHITE),
           rect(10.5, 4.5, 7, 3.5, WHITE, lw=0), rect(5.5, 12, 7, 3.5, WHITE, lw=0),
           rect(15.5, 12, 7, 3.5, WHITE, lw=0)])


def draw_switches():
    on = [rect(3, 5, 90, 28, DEEP_BLUE, rx=14, lw=0), rect(3, 3, 90, 28, BLUE, rx=14),
          circle(76, 17, 11, WHITE), text(36, 22.5, "ON", 14, WHITE, 0)]
    off = [rect(3, 5, 90, 28, "#8D9AA6", rx=14, lw=0), rect(3, 3, 90, 28, "#D5DCE2", rx=14),
           circle(20, 17, 11, WHITE), text(60, 22.5, "OFF", 14, "#7A8793", 0)]
    write("setting_btn_on", 96, 36, on)
    write("setting_btn_off", 96, 36, off)


def dots(x0, y0, x1, y1, step=16, r=1.6, fill=WHITE, opacity=0.22):
    out = []
    y, row = y0, 0
    while y <= y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x <= x1:
            out.append(circle(x, y, r, fill, 0, fill_opacity=opacity))
            x += step
        y += step * 0.8
        row += 1
    return out


def draw_popups():
    panel = [rect(4, 8, 272, 178, INK, rx=18, lw=0, fill_opacity=0.25),
             rect(3, 3, 274, 180, WHITE, rx=18),
             rect(10, 10, 260, 166, "none", rx=13, lw=1.5, stroke=BLUE, stroke_dasharray="2 5",
                  stroke_opacity=0.6),
             path("M3 120 L277 120 L277 165 Q277 183 259 183 L21 183 Q3 183 3 165 Z",
                  "#E8F5FF", 0),
             rect(3, 3, 274, 180, "none", rx=18)]
    write("popup_bg", 280, 190, panel)
    write("popup_bg_black", 320, 568, [rect(0, 0, 320, 568, "#000000", lw=0, fill_opacity=0.5)])


def draw_bands():
    header = [rect(0, 0, 320, 44, BLUE, lw=0)] + dots(8, 8, 320, 40) + [
        rect(0, 40, 320, 4, DEEP_BLUE, lw=0), line("M0 41.5 L320 41.5", 3),
        text(160, 29, "Dorvale", 18, WHITE, 3, letter_spacing=1)]
    write("play_header", 320, 44, header)
    face = H.hero("casual", "happy", "v", "stand", lw=6, shadow=False)
    banner = [rect(0, 0, 320, 50, YELLOW, lw=0)] + dots(6, 6, 320, 46, 14, 1.5, WHITE, 0.35) + [
        line("M0 1.5 L320 1.5", 3), rect(6, 6, 40, 38, WHITE, rx=10, lw=2.4),
        group(face, transform="translate(8 4) scale(0.3)"),
        text(176, 32, "更多好玩的免费游戏", 17, WHITE, 3.5), rect(280, 14, 30, 22, RED, rx=11, lw=2.4),
        path("M291 19 L299 25 L291 31 Z", WHITE, 0)]
    write("common_banner", 320, 50, banner)
    face2 = H.hero("casual", "normal", "stand", "stand", lw=6, shadow=False)
    banner_play = [rect(0, 0, 320, 50, "#5BC0F5", lw=0)] + dots(6, 6, 320, 46, 14, 1.5) + [
        line("M0 1.5 L320 1.5", 3), rect(6, 6, 40, 38, WHITE, rx=10, lw=2.4),
        group(face2, transform="translate(8 4) scale(0.3)"),
        path("M236 12 Q262 12 262 24 Q262 36 242 36 L234 42 L236 35 Q220 33 220 24 Q220 12 236 12 Z",
             WHITE, 2.2),
        text(241, 28.5, "…", 14, BLUE, 0),
        text(140, 32, "和丸男交谈", 18, WHITE, 3.5), rect(280, 14, 30, 22, YELLOW, rx=11, lw=2.4),
        path("M291 19 L299 25 L291 31 Z", INK, 0)]
    write("common_banner_play", 320, 50, banner_play)
    write("title_copy_right", 240, 20, [text(120, 14.5, "© velmora  All rights reserved.", 10.5,
                                             "#8D9AA6", 0)])


def draw_play_frame():
    # The stage (y 54..294) shows through a window that hides 6 units at its sides and 8 at
    # its foot, so the paper can start right under it: a page text of four lines or more
    # reaches above y 294.
    window = "M6 68 Q6 58 16 58 L304 58 Q314 58 314 68 L314 276 Q314 286 304 286 L16 286 " \
             "Q6 286 6 276 Z"
    body = ['<path d="M0 0 L320 0 L320 568 L0 568 Z %s" fill="%s" fill-rule="evenodd"/>'
            % (window, BLUE)]
    body += ['<clipPath id="frame"><path d="M0 0 L320 0 L320 568 L0 568 Z %s" '
             'clip-rule="evenodd"/></clipPath>' % window]
    body.append(group(dots(6, 6, 320, 568, 18), clip_path="url(#frame)"))
    body.append(path(window, "none", 3))
    body.append(path(window.replace("M6 68", "M6 68"), "none", 1.5, WHITE,
                     transform="translate(0 0)", stroke_opacity=0))
    body += [rect(5, 294, 312, 220, INK, rx=16, lw=0, fill_opacity=0.25),
             rect(4, 290, 312, 220, CREAM, rx=16),
             line("M20 476 L300 476", 1.4, BLUE, stroke_dasharray="2 6", stroke_opacity=0.5)]
    write("play_bg", 320, 568, body)


def main():
    draw_buttons()
    draw_icons()
    draw_switches()
    draw_popups()
    draw_bands()
    draw_play_frame()


if __name__ == "__main__":
    main()
