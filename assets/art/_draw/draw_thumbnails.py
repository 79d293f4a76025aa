"""thum_0 to thum_14: small snapshots of the story for the staff roll's slide show,
instant photos of 140 x 164 (a 120 x 120 picture in a white frame)."""

from kit import (BLUE, GREEN, INK, METAL, NAVY, PINK, RED, SKY, WHITE, WOOD, YELLOW, CREAM,
                 circle, ellipse, group, heart, line, path, rect, sparkle, star, text, write)
import props as P
import scenery as S


def hero(x, y, s=0.46, **kw):
    return S.figure(x, y, s, 2.2, **kw)


def room(wall="#FFE9C9", floor="#C98B52"):
    return [rect(0, 0, 120, 120, wall, lw=0), rect(-4, 92, 128, 32, floor, lw=2.4)]


def street(p, top=SKY, ground="#D8D2C4"):
    return S.sky(0, 0, 120, 100, top, "#EAF7FF", p) + [rect(-4, 96, 128, 28, ground, lw=2.4)]


def t0(p):  # waking up at home
    return room() + [rect(70, 18, 36, 30, "#BDE8FF", rx=3, lw=2.4), line("M88 18 L88 48", 2),
                     circle(98, 28, 5, YELLOW, 1.6)] + P.bed(8, 86, 60) + [
        hero(24, 34, 0.44, costume="pyjamas", face="asleep", arms="v", legs="stand",
             shadow=False), sparkle(14, 20, 5), sparkle(62, 16, 4)]


def t1(p):  # the computer blows up
    return room("#E6F0FF") + [rect(4, 74, 54, 20, WOOD, lw=2.4), P.computer(8, 40, 0.75, True),
                              hero(60, 30, 0.46, costume="casual", face="surprised", arms="up",
                                   legs="apart"), star(40, 30, 10, "#FF9B3D", 2.2)]


def t2(p):  # the dog
    return room("#FFF1D6") + [P.dog(4, 56, 0.42), hero(58, 30, 0.46, costume="casual", face="hurt",
                                                       arms="out", legs="apart"),
                              star(70, 30, 5, YELLOW, 1.6), star(100, 26, 4, YELLOW, 1.4)]


def t3(p):  # Tachikawa crowd
    out = street(p) + S.skyline(96, 120, 4, True)
    for i, (x, c) in enumerate(((-14, RED), (10, GREEN), (70, PINK), (92, NAVY))):
        out.append(S.person(x, 44 + (i % 2) * 6, 0.42, c, lw=2.2))
    out.append(hero(34, 40, 0.46, costume="casual", face="surprised", arms="stand", legs="stand"))
    return out


def t4(p):  # the grandmother who will not sit
    out = [rect(0, 0, 120, 120, "#DDF0E6", lw=0), rect(-4, 96, 128, 28, "#9FA8B3", lw=2.4),
           rect(6, 70, 46, 12, "#5C8FD6", rx=4, lw=2.2), rect(6, 80, 6, 16, METAL, lw=2),
           rect(46, 80, 6, 16, METAL, lw=2), rect(4, 10, 112, 22, "#BDE8FF", rx=4, lw=2.2)]
    granny = S.person(4, 40, 0.42, "#B58BD8", hair="#DADADA", face="smile", lw=2.2)
    out += [granny, line("M46 80 L52 100", 2.4, WOOD)]
    out.append(hero(62, 40, 0.44, costume="casual", face="sad", arms="stand", legs="stand"))
    return out


def t5(p):  # Shinjuku wrestler
    out = street(p, "#FFD1A8") + S.skyline(96, 120, 12, True)
    mask = group([path("M21 46 Q22 8 60 9 Q98 8 99 46 Q60 36 21 46 Z", RED, 3),
                  path("M52 10 L60 40 L68 10", "none", 3, WHITE)])
    out.append(S.person(-4, 14, 0.6, "#2B2B40", hair=RED, face="angry", lw=2.4, hat=mask))
    out.append(hero(66, 54, 0.4, costume="casual", face="ko", arms="out", legs="apart",
                    rotate=-20))
    return out


def t6(p):  # the maid café
    out = room("#FFE3EF", "#E8B6CF")
    maid_extra = [rect(46, 96, 28, 28, WHITE, rx=6, lw=3),
                  path("M28 26 Q60 10 92 26 L88 32 Q60 20 32 32 Z", WHITE, 3)]
    out.append(S.person(0, 40, 0.44, "#2B2B40", hair="#6B3A2A", face="smile", extra=maid_extra,
                        lw=2.2))
    out += [hero(60, 40, 0.44, costume="casual", face="love", arms="heart", legs="stand"),
            heart(56, 22, 5), heart(64, 12, 3.5)]
    return out


def t7(p):  # Shibuya penalty kick
    out = [rect(0, 0, 120, 120, "#6DBE4B", lw=0), rect(-4, -4, 128, 40, SKY, lw=2.4),
           rect(60, 20, 60, 46, "none", lw=3, stroke=WHITE)]
    out.append(S.person(70, 22, 0.36, "#FFD23F", hair="#2B2B2B", face="angry", lw=2))
    out += [hero(4, 50, 0.44, costume="football", face="determined", arms="fists", legs="walk_a"),
            circle(58, 104, 7, WHITE, 2), path("M55 100 L61 100 L62 106 L58 108 L54 106 Z", INK, 0)]
    return out


def t8(p):  # Daikanyama boutique
    out = street(p, "#FFE1EE", "#EFE6DA") + [
        rect(10, 20, 100, 78, "#FFFFFF", lw=2.4), rect(10, 14, 100, 14, PINK, rx=3, lw=2.4),
        rect(18, 36, 36, 46, "#BDE8FF", lw=2), rect(66, 36, 36, 46, "#BDE8FF", lw=2)]
    out.append(hero(30, 42, 0.5, costume="fashion", face="happy", arms="hip", legs="apart"))
    out += [sparkle(20, 44, 5), sparkle(100, 30, 4)]
    return out


def t9(p):  # Yokohama Chinatown
    out = street(p, "#FFE0C2", "#E8C590") + [
        rect(12, 30, 10, 66, RED, lw=2.4), rect(98, 30, 10, 66, RED, lw=2.4),
        rect(2, 18, 116, 14, RED, rx=3, lw=2.4), rect(20, 10, 80, 10, "#2FA36B", rx=3, lw=2.2),
        rect(44, 34, 32, 12, YELLOW, rx=2, lw=2)]
    bun = [ellipse(86, 92, 12, 9, WHITE, 2.2), line("M80 88 Q86 84 92 88", 1.6)]
    out += [hero(28, 44, 0.46, costume="casual", face="happy", arms="stand", legs="stand")] + bun
    return out


def t10(p):  # the lady in Tokyo
    out = street(p, "#CFE3FF") + S.skyline(96, 120, 30, True)
    lady_hat = path("M14 30 Q60 -10 106 30 L110 36 L10 36 Z", "#E0457B", 3)
    out.append(S.person(-2, 40, 0.44, "#E0457B", hair="#7A3A20", face="smile", lw=2.2,
                        hat=lady_hat))
    out += [hero(60, 40, 0.44, costume="suit", face="love", arms="heart", legs="stand"),
            heart(58, 26, 5), heart(96, 20, 4)]
    return out


def t11(p):  # the mascot at the Tokyo tower
    out = street(p, "#FFD8B8") + [S.tokyo_tower(96, 98, 90, 2.2)]
    mascot = group([ellipse(0, 20, 22, 26, YELLOW, 2.6), circle(-8, 12, 2.6, INK, 0),
                    circle(8, 12, 2.6, INK, 0), path("M-6 22 Q0 28 6 22", "none", 2),
                    path("M-14 -2 L-6 -16 L0 -4 L6 -16 L14 -2 Z", "#7CDB72", 2.4)],
                   transform="translate(30 64)")
    out += [mascot, hero(44, 40, 0.44, costume="casual", face="surprised", arms="up",
                         legs="apart")]
    return out


def t12(p):  # Asakusa gate with the foreign friend
    out = street(p, "#D8ECFF", "#D8C6A8") + [
        rect(4, 20, 12, 78, "#C0392B", lw=2.4), rect(104, 20, 12, 78, "#C0392B", lw=2.4),
        rect(-4, 8, 128, 16, "#5A3A2A", rx=2, lw=2.4), ellipse(60, 40, 16, 20, RED, 2.4),
        line("M48 34 L72 34 M48 46 L72 46", 1.6)]
    out.append(S.person(6, 48, 0.4, "#4FA3D9", hair="#F2C94C", face="smile", lw=2))
    out.append(hero(62, 46, 0.42, costume="casual", face="happy", arms="wave", legs="stand"))
    return out


def t13(p):  # zombies at the sky tree
    out = S.sky(0, 0, 120, 100, "#6A5C8C", "#C8B6E2", p) + [
        S.sky_tree(96, 100, 96, 2), rect(-4, 96, 128, 28, "#4A4060", lw=2.4)]
    out += [P.zombie(-8, 50, 0.4), P.zombie(22, 56, 0.36)]
    out.append(hero(62, 44, 0.44, costume="suit", face="determined", arms="fists", legs="apart"))
    return out


def t14(p):  # waving goodbye at sunset
    out = S.sky(0, 0, 120, 100, "#FF9A6A", "#FFE6B0", p) + S.sun(96, 64, 12) + [
        S.hills(96, 120, "#7CC45A", 2.4, 6, 3)]
    out.append(hero(32, 30, 0.48, costume="casual", face="happy", arms="wave", legs="stand"))
    out += [sparkle(14, 20, 5), sparkle(104, 14, 4)]
    return out


SHOTS = [t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14]
ABOUT = ["waking up at home", "the computer blows up", "the dog", "the Tachikawa crowd",
         "the grandmother who will not sit", "the wrestler of Shinjuku", "the maid cafe",
         "the penalty kick in Shibuya", "a Daikanyama boutique", "Yokohama Chinatown",
         "the lady in Tokyo", "the mascot at the Tokyo tower", "the Asakusa gate",
         "zombies at the sky tree", "waving goodbye"]


def polaroid(i):
    tilt = (-3, 2, -1, 3, -2)[i % 5]
    shot = SHOTS[i]("t%d" % i)
    return [group([
        rect(4, 6, 132, 156, INK, rx=6, lw=0, fill_opacity=0.3),
        rect(3, 3, 132, 156, WHITE, rx=6),
        '<clipPath id="photo"><rect x="12" y="12" width="114" height="114" rx="2"/></clipPath>',
        group([group(shot, transform="translate(12 12) scale(0.95)")], clip_path="url(#photo)"),
        rect(12, 12, 114, 114, "none", rx=2, lw=2),
        rect(50, -2, 38, 14, YELLOW, rx=2, lw=0, fill_opacity=0.7,
             transform="rotate(-4 69 5)")], transform="rotate(%d 70 82)" % tilt if tilt else None)]


def main():
    for i in range(15):
        write("thum_%d" % i, 140, 164, polaroid(i),
              note="assets/art/_draw/draw_thumbnails.py (%s)" % ABOUT[i])


if __name__ == "__main__":
    main()
