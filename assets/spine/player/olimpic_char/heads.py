"""What the head items put on the athlete's head (the "head_ac" pictures),
and the special eyes some of them use.

Items that hide the bare head draw the whole head themselves (astronaut
helmet, frog hood, robot, skull, tomato, bird); the others draw only hair,
hats and glasses over the bare head. The eyes are drawn after head_ac, so
glasses here are rims around where the eyes go.
"""
from draw import (Picture, capsule, circle, ellipse, blob, curve, line, poly,
                  rect, shade, tint, mix, INK)
import body as b

HX, HY = b.HEAD_C
SKIN = b.SKIN_COLOURS


# --- building blocks ------------------------------------------------------------

HAIR_OUTER = [(44, -330), (30, -343), (8, -349), (-16, -346), (-36, -334),
              (-47, -312), (-48, -288), (-43, -266)]
HAIR_INNER = [(-30, -260), (-24, -280), (-17, -302), (-2, -318), (18, -326), (34, -327)]


def hair(pic, colour, spikes=0, curls=False, fringe=False):
    outer = list(HAIR_OUTER)
    shapes = [blob(outer + HAIR_INNER)]
    if curls:
        for x, y in outer[1:] + [(-38, -262)]:
            shapes.append(circle(x * 0.97, y * 0.995, 9))
    if fringe:
        shapes.append(blob([(48, -326), (40, -306), (24, -314), (10, -306), (0, -320), (20, -338)]))
    pic.merged(shapes, colour)
    for i in range(spikes):
        x = 34 - i * 17
        y = -344 + abs(i - 1.5) * 4
        pic.merged([poly([(x + 8, y + 4), (x - 6, y - 16), (x - 9, y + 6)])], colour)
    pic.stroke(curve([(-30, -320), (-20, -332), (0, -338)]), colour=tint(colour, 0.3), width=2.5)


def band(pic, colour, stripe=None, tails=False):
    pic.fill(poly([(-42, -322), (4, -336), (48, -331), (52, -315), (4, -319), (-44, -305)]), colour)
    if stripe:
        pic.stroke(line([(-42, -313), (4, -327), (50, -323)]), colour=stripe, width=3)
    if tails:
        pic.merged([blob([(-40, -318), (-70, -326), (-82, -312), (-64, -312), (-44, -308)]),
                    blob([(-40, -312), (-66, -300), (-74, -284), (-58, -292), (-42, -306)])],
                   colour)


def cap(pic, colour, peak_front=True, button=None, logo=None):
    """A baseball cap; peak_front=False wears it backwards."""
    pic.merged([blob([(50, -318), (44, -340), (16, -354), (-18, -350), (-42, -332),
                      (-48, -312), (0, -318)])], colour)
    peak = ([(40, -324), (84, -318), (86, -310), (46, -313)] if peak_front else
            [(-34, -326), (-78, -318), (-80, -310), (-40, -312)])
    pic.fill(poly(peak), shade(colour, 0.15))
    if button:
        pic.fill(ellipse(2, -354, 6, 3), button, width=2)
    if logo:
        pic.fill(circle(20, -334, 7), logo, width=2)


def round_glasses(pic, rim, lens=None, r=15):
    for (x, y), rr in ((b.EYE_L, r), (b.EYE_R, r * 0.72)):
        if lens:
            pic.fill(ellipse(x + 1, y, rr, r), lens, width=2.5)
        else:
            pic.stroke(ellipse(x + 1, y, rr, r), colour=rim, width=3.5)
    pic.stroke(line([(b.EYE_L[0] + r, b.EYE_L[1] - 2), (b.EYE_R[0] - r * 0.72 + 2, b.EYE_R[1] - 2)]),
               colour=rim, width=3)
    pic.stroke(line([(b.EYE_L[0] - r, b.EYE_L[1] - 4), (-12, -296)]), colour=rim, width=3)


def shades(pic, colour="#1d1d24", rim=INK):
    """Sunglasses that hide the eyes (their items draw no eyes)."""
    pic.fill(blob([(16, -312), (42, -314), (40, -292), (22, -290)]), colour, width=3)
    pic.fill(blob([(44, -314), (60, -314), (58, -294), (46, -292)]), colour, width=3)
    pic.stroke(line([(16, -306), (-14, -298)]), colour=rim, width=3)
    pic.fill(ellipse(26, -306, 5, 2.5, rot=-20), "#ffffff", outline=False, opacity=0.6)


def helmet_dome(pic, colour, low=-258):
    pic.merged([blob([(58, -320), (48, -346), (10, -358), (-28, -352), (-52, -326),
                      (-57, -290), (-52, low), (-30, low + 4), (-22, -282), (-16, -304),
                      (4, -318), (32, -321)])], colour)


def knight_helmet(pic):
    steel = "#b9c3cd"
    pic.merged([blob([(-4, -354), (-26, -376), (-54, -370), (-64, -344), (-44, -352),
                      (-20, -356)])], "#d8383a")   # plume
    helmet_dome(pic, steel)
    pic.fill(rect(49, -324, 8, 40, r=3), shade(steel, 0.1))
    pic.stroke(curve([(56, -322), (20, -324), (-18, -308)]), colour=shade(steel, 0.3), width=2.5)
    pic.stroke(curve([(-20, -346), (-8, -352), (14, -352)]), colour="#ffffff", width=3)
    for x, y in ((-40, -300), (-42, -280), (-30, -330), (40, -330)):
        pic.fill(circle(x, y, 2.5), shade(steel, 0.35), outline=False)


def cricket_helmet(pic, grille=True):
    navy = "#1f3a6e"
    helmet_dome(pic, navy, low=-262)
    pic.fill(poly([(42, -328), (80, -322), (82, -314), (46, -314)]), shade(navy, 0.2))
    pic.fill(blob([(-22, -300), (12, -306), (18, -272), (4, -252), (-18, -258)]), navy)
    pic.fill(circle(-6, -334, 8), "#f3d24a", width=2)
    if grille:
        grey = "#9aa3ad"
        for y in (-284, -268, -254):
            pic.stroke(line([(14, y), (64, y + 2)]), colour=grey, width=3.5)
        for x in (44, 62):
            pic.stroke(line([(x, -314), (x - 2, -252)]), colour=grey, width=3.5)


def fedora(pic, colour="#7a4b2a"):
    pic.merged([blob([(46, -326), (40, -356), (8, -366), (-30, -360), (-44, -330)])], colour)
    pic.fill(blob([(-66, -330), (-40, -340), (40, -338), (72, -330), (40, -320), (-40, -322)]),
             shade(colour, 0.1))
    pic.fill(rect(-42, -338, 86, 8), "#3a2416", outline=False)
    pic.stroke(curve([(-30, -358), (4, -350), (34, -356)]), colour=shade(colour, 0.3), width=2.5)


def laurel(pic):
    leaf = "#7bb33a"
    gold = "#e2b93b"
    pic.stroke(curve([(52, -330), (10, -344), (-30, -338), (-50, -310)]), colour=gold, width=4)
    for i in range(8):
        t = i / 7.0
        x = 50 - t * 98
        y = -330 - 16 * (1 - (2 * t - 0.6) ** 2)
        pic.fill(ellipse(x, y - 6, 5, 10, rot=60 - t * 120), leaf, width=2)
        pic.fill(ellipse(x + 3, y + 6, 5, 10, rot=120 - t * 120), shade(leaf, 0.15), width=2)


def antenna(pic, top=-362):
    pic.stroke(line([(0, -340), (0, top)]), width=4)
    pic.fill(circle(0, top - 4, 6.5), "#e8433a")


def robot_ears(pic, c):
    pic.fill(rect(-28, -300, 14, 24, r=4), shade(c, 0.2))


# --- the items --------------------------------------------------------------

def standart():
    pic = Picture()
    hair(pic, "#6b3e26", spikes=3)
    return pic


def cosmo():
    pic = Picture()
    white, grey = "#f4f6f8", "#aeb8c2"
    pic.merged([circle(HX + 2, HY - 2, 64)], white)
    pic.fill(blob([(HX - 4, HY - 42), (HX + 50, HY - 40), (HX + 62, HY), (HX + 48, HY + 36),
                   (HX - 2, HY + 36), (HX - 12, HY)]), "#2d4f86", width=3.5)
    pic.fill(blob([(HX + 8, HY - 32), (HX + 36, HY - 34), (HX + 30, HY - 20), (HX + 10, HY - 16)]),
             "#8fc3ef", outline=False, opacity=0.8)
    pic.fill(rect(HX - 60, HY - 6, 14, 26, r=4), grey)
    pic.fill(rect(HX - 36, HY + 48, 76, 14, r=6), grey)
    pic.fill(rect(HX - 30, HY - 62, 22, 8, r=3), "#d8383a", width=2)
    return pic


def armor():
    pic = Picture()
    knight_helmet(pic)
    return pic


def batsman():
    pic = Picture()
    cricket_helmet(pic)
    return pic


def black_man_sweatband():
    pic = Picture()
    hair(pic, "#1d1512", curls=True)
    band(pic, "#ffffff", stripe="#d8383a")
    return pic


def black_woman_glasses():
    pic = Picture()
    hair(pic, "#1d1512", fringe=True)
    pic.merged([circle(-34, -352, 20)], "#1d1512")   # bun
    round_glasses(pic, "#d8383a")
    return pic


def afro_women():
    pic = Picture()
    spiky = []
    for i in range(11):
        t = i / 10.0
        x0, y0 = 46 - 96 * t, -334 + 60 * t * t - 30 * t
        spiky.append(poly([(x0 + 10, y0 + 6), (x0 - 4 + 10 * t - 12, y0 - 26 + 18 * t),
                           (x0 - 10, y0 + 8)]))
    pic.merged(spiky, "#1d1512")
    b.face_head(pic, SKIN["black"], "black")
    hair(pic, "#1d1512", spikes=4)
    pic.fill(circle(-8, -270, 4), "#f3d24a", width=2)   # earring
    return pic


def froggy():
    pic = Picture()
    g = "#6fbf3a"
    pic.merged([ellipse(HX + 2, HY + 4, 54, 48), circle(HX - 2, HY - 44, 17),
                circle(HX + 34, HY - 42, 15)], g)
    pic.fill(blob([(HX + 4, HY + 22), (HX + 50, HY + 16), (HX + 40, HY + 44), (HX + 10, HY + 46)]),
             tint(g, 0.45), outline=False)
    for (x, y), r in (((HX - 2, HY - 46), 11), ((HX + 34, HY - 44), 9.5)):
        pic.fill(circle(x, y, r), "#ffffff", width=2.5)
        pic.fill(circle(x + 3, y + 1, r * 0.5), INK, outline=False)
    pic.stroke(curve([(HX + 6, HY + 14), (HX + 30, HY + 24), (HX + 54, HY + 10)]), width=3)
    pic.fill(ellipse(HX + 30, HY + 2, 7, 4), "#f08c8c", outline=False)
    for x, y in ((HX - 30, HY - 10), (HX - 20, HY + 20), (HX - 36, HY + 10)):
        pic.fill(circle(x, y, 4.5), shade(g, 0.2), outline=False)
    return pic


def green_cap_man():
    pic = Picture()
    hair(pic, "#8a5a30")
    cap(pic, "#3f9a3a", button="#ffffff", logo="#ffffff")
    return pic


def kung_fu():
    pic = Picture()
    b.face_head(pic, SKIN["normal"], "normal")
    hair(pic, "#1d1512")
    pic.merged([circle(-10, -356, 14)], "#1d1512")   # top knot
    band(pic, "#d8383a", tails=True)
    return pic


def moustache_man():
    pic = Picture()
    hair(pic, "#4a2c1a")
    pic.stroke(line([(12, -344), (30, -330)]), colour=tint("#4a2c1a", 0.3), width=2.5)
    pic.merged([blob([(40, -276), (52, -282), (62, -276), (76, -282), (72, -268),
                      (58, -270), (50, -266), (34, -268), (28, -278)])], "#2e1c12")
    return pic


def nacked():
    pic = Picture()
    for x, lean in ((-6, -6), (4, 0), (14, 6)):
        pic.stroke(curve([(x, -341), (x + lean * 0.5, -352), (x + lean, -360)]), width=2.5)
    return pic


def pink_girl():
    pic = Picture()
    pink = "#f06ab0"
    pic.merged([blob([(-38, -318), (-66, -310), (-78, -276), (-70, -244), (-58, -266),
                      (-48, -294)])], pink)                        # ponytail
    hair(pic, pink, fringe=True)
    pic.merged([poly([(-40, -324), (-54, -340), (-56, -316)]),
                poly([(-40, -324), (-30, -344), (-22, -322)])], "#ffffff")   # bow
    pic.fill(circle(-40, -326, 5), tint(pink, 0.3), width=2)
    return pic


def afro():
    pic = Picture()
    cap(pic, "#d8383a", peak_front=False, button="#f3d24a")
    shades(pic)
    pic.fill(circle(-8, -268, 4.5), "#f3d24a", width=2)
    return pic


def robot(hat=None):
    pic = Picture()
    c = SKIN["grey"]
    if hat is None:
        antenna(pic)
    b.robot_head(pic, c)
    robot_ears(pic, c)
    for y in (-270, -262):
        pic.stroke(line([(26, y), (48, y)]), colour=shade(c, 0.45), width=2)
    if hat:
        hat(pic)
    return pic


def robot_glasses():
    return robot(hat=lambda pic: (antenna(pic), round_glasses(pic, "#2b2320")))


def robot_grean_hat():
    return robot(hat=lambda pic: cap(pic, "#3f9a3a", button="#ffffff"))


def robot_pink():
    return robot(hat=lambda pic: (
        pic.merged([blob([(-40, -318), (-70, -308), (-80, -270), (-68, -240), (-56, -266),
                          (-48, -294)])], "#f06ab0"),
        hair(pic, "#f06ab0", fringe=True)))


def robot_raper_hat():
    return robot(hat=lambda pic: cap(pic, "#d8383a", peak_front=False, button="#f3d24a"))


def skeleton(extra):
    pic = Picture()
    b.skull(pic, SKIN["sceleton"])
    extra(pic)
    return pic


def skeleton_armor():
    return skeleton(knight_helmet)


def skeleton_batsman():
    return skeleton(cricket_helmet)


def skeleton_brown_hat():
    return skeleton(fedora)


def skeleton_laurel():
    return skeleton(laurel)


def skeleton_sunglasses():
    return skeleton(shades)


def tomator():
    pic = Picture()
    red = SKIN["tomator"]
    pic.merged([ellipse(HX + 2, HY + 2, 56, 50)], red)
    for dx in (-30, 0, 30):
        pic.stroke(curve([(HX + dx * 0.4, HY - 44), (HX + dx, HY), (HX + dx * 0.5, HY + 44)]),
                   colour=shade(red, 0.15), width=2.5)
    pic.fill(ellipse(HX - 24, HY - 22, 10, 16, rot=30), tint(red, 0.4), outline=False)
    leaves = []
    for ang in range(0, 360, 72):
        import math
        a = math.radians(ang)
        leaves.append(ellipse(HX + 2 + 16 * math.cos(a), HY - 50 + 5 * math.sin(a), 15, 5,
                              rot=ang))
    pic.merged(leaves, "#4c9a2a")
    pic.merged([capsule((HX + 2, HY - 52), 3, (HX + 8, HY - 68), 2.5)], "#3d7d22")
    pic.stroke(curve([(HX + 18, HY + 24), (HX + 32, HY + 32), (HX + 46, HY + 22)]), width=3)
    return pic


def twiter():
    pic = Picture()
    blue = SKIN["twiter"]
    pic.merged([blob([(HX - 6, HY - 56), (HX - 16, HY - 74), (HX + 2, HY - 64),
                      (HX + 6, HY - 80), (HX + 14, HY - 54)])], shade(blue, 0.1))   # crest
    pic.merged([ellipse(HX, HY, 50, 50)], blue)
    pic.fill(blob([(HX + 6, HY + 6), (HX + 40, HY + 8), (HX + 36, HY + 40), (HX + 2, HY + 40)]),
             "#eaf7fd", outline=False)
    pic.fill(poly([(HX + 40, HY - 4), (HX + 80, HY + 8), (HX + 42, HY + 20)]), "#f5a623")
    pic.stroke(line([(HX + 42, HY + 8), (HX + 72, HY + 9)]), colour=shade("#f5a623", 0.3), width=2)
    pic.fill(ellipse(HX + 22, HY - 12, 13, 16), "#ffffff", width=2.5)
    pic.fill(circle(HX + 26, HY - 10, 7), INK, outline=False)
    pic.fill(circle(HX + 28, HY - 13, 2.2), "#ffffff", outline=False)
    pic.stroke(curve([(HX - 34, HY + 6), (HX - 20, HY + 16), (HX - 30, HY + 30)]),
               colour=shade(blue, 0.25), width=2.5)
    return pic


ACCESSORIES = {
    "standart": standart, "cosmo": cosmo, "armor": armor, "batsman": batsman,
    "black_man_sweatband": black_man_sweatband,
    "black_woman_glasses": black_woman_glasses, "afro_women": afro_women,
    "froggy": froggy, "green_cap_man": green_cap_man, "kung-fu": kung_fu,
    "moustache_man": moustache_man, "nacked": nacked, "pink_girl": pink_girl,
    "afro": afro, "robot": robot, "robot_glasses": robot_glasses,
    "robot_grean_hat": robot_grean_hat, "robot_pink": robot_pink,
    "robot_raper_hat": robot_raper_hat, "skeleton_armor": skeleton_armor,
    "skeleton_batsman": skeleton_batsman, "skeleton_brown_hat": skeleton_brown_hat,
    "skeleton_laurel": skeleton_laurel, "skeleton_sunglasses": skeleton_sunglasses,
    "tomator": tomator, "twiter": twiter,
}


def robot_eye(side):
    pic = Picture()
    x, y = b.EYE_L if side == "L" else b.EYE_R
    r = 10 if side == "L" else 7.5
    pic.fill(ellipse(x, y, r + 3, r + 3), "#4a535c", width=2.5)
    pic.fill(ellipse(x, y, r, r), "#5fe3ff", outline=False)
    pic.fill(circle(x + 2, y - 2, r * 0.35), "#ffffff", outline=False)
    return pic


def batsman_eye(side):
    """Eyes narrowed under the helmet's peak, watching the ball."""
    pic = b.eye(side, brows=False)
    x, y = b.EYE_L if side == "L" else b.EYE_R
    rx = 9 if side == "L" else 6.5
    pic.stroke(line([(x - rx - 1, y - 10), (x + rx + 1, y - 5)]), width=3.5)
    return pic


def eyes(region, side):
    if region.startswith("assets/robot/"):
        return robot_eye(side)
    if region.startswith("assets/batsman/"):
        return batsman_eye(side)
    return b.eye(side)


__all__ = ["ACCESSORIES", "eyes", "mix", "rect"]
