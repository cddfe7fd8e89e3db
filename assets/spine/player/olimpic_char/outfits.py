#!/usr/bin/env python3
"""Writes every picture of the athlete: the bare body in each skin colour,
the pieces of the 15 outfits and 27 head items, the javelin, and the shop
item icons drawn from the same pieces.

    python3 outfits.py            # rewrites regions/ and the shop pictures

Run it after changing a piece here, in heads.py, garments.py or body.py,
then commit the SVGs it wrote (the asset build rasterises those).
"""
import sys
sys.dont_write_bytecode = True

import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import items  # noqa: E402
import body as b  # noqa: E402
import heads  # noqa: E402
from draw import Picture, capsule, circle, ellipse, blob, curve, line, poly, rect, shade, tint, INK  # noqa: E402
from garments import top, sleeve_upper, sleeve_lower, pants_top, pants_thigh, footwear, hem_line  # noqa: E402

REGIONS = os.path.join(HERE, "regions")
SHOP = os.path.normpath(os.path.join(HERE, "..", "..", "..", "pictures"))

WHITE = "#ffffff"
RED = "#e23b2e"
NAVY = "#27408b"
STEEL = "#b9c3cd"
GOLD = "#f3c93c"
BLACK = "#24222a"
PINK = "#f06ab0"
GREEN = "#3f9a3a"
SUIT = "#f4f6f8"
SUIT_GREY = "#aeb8c2"
DENIM = "#3f6fb5"


# --- torso pieces -------------------------------------------------------------

def cosmo_top():
    pic = Picture()
    pic.merged([rect(-44, -226, 24, 70, r=8)], SUIT_GREY)           # life support pack
    pic.add(top(SUIT, bottom=-112, neck="high", grow=5))
    pic.fill(rect(2, -206, 22, 16, r=3), "#5a6470", width=2)
    for i, c in enumerate(("#e8433a", "#f3c93c", "#45b3e8")):
        pic.fill(circle(7 + i * 6, -198, 2.2), c, outline=False)
    pic.fill(rect(-16, -212, 14, 9), "#2d4f86", width=2)
    pic.fill(rect(-16, -212, 5, 9), "#e8433a", outline=False)
    return pic


def cosmo_waist():
    """The astronaut suit's waist with its belt, over the top of the trousers."""
    pic = Picture()
    pic.merged([blob(b.torso_band(-150, -122, 5.5))], SUIT)
    pic.fill(rect(-30, -146, 62, 10, r=4), SUIT_GREY)
    pic.fill(rect(10, -147, 12, 12, r=2), "#5a6470", width=2)
    return pic


def armor_top():
    pic = top(STEEL, bottom=-126, neck="crew", grow=4)
    pic.stroke(curve([(26, -214), (32, -190), (24, -150)]), colour=WHITE, width=3)
    pic.stroke(line([(-24, -176), (30, -176)]), colour=shade(STEEL, 0.3), width=2.5)
    pic.merged([blob([(-30, -232), (10, -236), (22, -214), (4, -200), (-28, -204)])],
               shade(STEEL, 0.08))                                     # pauldron
    for x, y in ((-18, -222), (2, -226), (-16, -160), (18, -160)):
        pic.fill(circle(x, y, 2.4), shade(STEEL, 0.4), outline=False)
    return pic


def rapper_top():
    pic = top(WHITE, bottom=-106, neck="crew", grow=5, stripes=("#d8383a", 1))
    pic.stroke(curve([(-6, -236), (10, -206), (26, -220)]), colour=GOLD, width=4.5)
    pic.fill(circle(12, -202, 8), GOLD, width=2.5)
    pic.fill(poly([(12, -208), (14, -203), (18, -203), (15, -200), (16, -195), (12, -198),
                   (8, -195), (9, -200), (6, -203), (10, -203)]), "#c98d16", outline=False)
    return pic


def froggy_top():
    pic = top("#5aa832", bottom=-118, neck="crew")
    pic.fill(blob([(10, -206), (28, -198), (27, -150), (12, -126), (4, -160)]),
             "#c8e89a", outline=False)
    return pic


def kung_fu_top():
    pic = top(BLACK, bottom=-118, neck="high", trim=GOLD)
    for y in (-214, -200, -186, -172):
        pic.stroke(line([(14, y), (28, y)]), colour=GOLD, width=3)
    pic.fill(rect(-27, -146, 56, 9), "#d8383a", width=2)
    return pic


def robot_top():
    c = b.SKIN_COLOURS["grey"]
    pic = top(shade(c, 0.12), bottom=-124, neck="crew", grow=4)
    pic.fill(rect(-4, -206, 28, 34, r=4), "#39424b", width=2.5)
    for i, col in enumerate(("#5fe3ff", "#7be36b", "#f3c93c")):
        pic.fill(rect(1 + i * 8, -200, 5, 10), col, outline=False)
    pic.fill(rect(0, -184, 20, 6, r=2), "#e8433a", outline=False)
    for x, y in ((-18, -222), (-18, -140), (22, -140)):
        pic.fill(circle(x, y, 2.4), tint(c, 0.6), outline=False)
    return pic


def nacked_top():
    """Nothing but a tuft of chest hair."""
    pic = Picture()
    for x, y in ((14, -208), (20, -204), (17, -198), (23, -196)):
        pic.stroke(curve([(x, y), (x + 2, y - 3), (x + 4, y)]), width=2)
    return pic


def pink_top():
    pic = top(PINK, bottom=-120, neck="scoop", trim=WHITE)
    pic.fill(path_heart(8, -190, 8), WHITE, width=2)
    return pic


def path_heart(x, y, s):
    return blob([(x, y + s), (x - s * 1.2, y - s * 0.1), (x - s * 0.7, y - s),
                 (x, y - s * 0.5), (x + s * 0.7, y - s), (x + s * 1.2, y - s * 0.1)])


TOPS = {
    "standart": lambda: top(RED, neck="scoop", trim=WHITE, bib=WHITE),
    "cosmo": cosmo_top,
    "armor": armor_top,
    "batsman": lambda: top(WHITE, bottom=-116, neck="v", trim=NAVY),
    "black_man_sweatband": lambda: top("#f3c93c", neck="scoop", trim="#6a3fa0",
                                       panel=("#6a3fa0", -4, 2)),
    "black_woman_glasses": lambda: top("#2fb3a6", bottom=-124, neck="scoop", trim=WHITE),
    "afro_women": lambda: top("#ff8a1f", bottom=-160, neck="scoop", stripes=(WHITE, 1)),
    "froggy": froggy_top,
    "green_cap_man": lambda: top(GREEN, bottom=-116, neck="high", panel=(WHITE, 18, 22)),
    "kung-fu": kung_fu_top,
    "moustache_man": lambda: top(WHITE, bottom=-116, neck="crew", stripes=("#d8383a", 4)),
    "nacked": nacked_top,
    "pink_girl": pink_top,
    "afro": rapper_top,
    "robot": robot_top,
}

# Long sleeves: (colour, cuff, style) per outfit that has them.
SLEEVES = {
    "cosmo": (SUIT, SUIT_GREY, "suit"),
    "green_cap_man": (GREEN, WHITE, "jacket"),
    "kung-fu": (BLACK, WHITE, "gi"),
    "moustache_man": ("#d8383a", WHITE, "striped"),
}


def sleeve(stem, part, side):
    colour, cuff, style = SLEEVES[stem]
    if part == "hand":
        pic = sleeve_upper(colour, side, 1.0, puffy=style == "suit")
        if style == "suit":
            p, r = b.along("upper", 1.0)
            pic.merged([capsule((p[0], p[1] - 4), r + 6, (p[0], p[1] + 4), r + 6, False, False)],
                       b.side_colour(SUIT_GREY, side))
        if style == "striped":
            for t in (0.35, 0.75):
                p, r = b.along("upper", t)
                pic.stroke(line([(p[0] - r - 2, p[1]), (p[0] + r + 2, p[1])]),
                           colour=b.side_colour(WHITE, side), width=5)
        if style == "jacket":
            pic.stroke(line([(-2, -228), (-2, -166)]), colour=b.side_colour(WHITE, side), width=3)
        return pic
    if style == "suit":
        return sleeve_lower(colour, side, 0.9, glove=SUIT_GREY, puffy=True)
    pic = sleeve_lower(colour, side, 0.82, cuff=cuff, grow=4 if style == "gi" else 3)
    if style == "striped":
        p, r = b.along("fore", 0.4)
        pic.stroke(line([(p[0] - r - 2, p[1]), (p[0] + r + 2, p[1])]),
                   colour=b.side_colour(WHITE, side), width=5)
    return pic


# --- legs pieces ----------------------------------------------------------------

def briefs():
    pic = Picture()
    pts = b.torso_band(-146, -112, 3)
    pts.insert(len(pts) // 2, (0, -104))
    pic.merged([blob(pts)], WHITE)
    for x, y in ((-10, -132), (8, -126), (18, -138)):
        pic.fill(path_heart(x, y, 4), "#e8433a", outline=False)
    pic.stroke(line([(-26, -142), (28, -142)]), colour="#e8433a", width=3)
    return pic


def tasset():
    pic = pants_top(STEEL, top_y=-154, bottom=-106, band=shade(STEEL, 0.25))
    for y in (-132, -118):
        pic.stroke(line([(-26, y), (28, y)]), colour=shade(STEEL, 0.3), width=2.5)
    return pic


def armor_thigh(side):
    pic = pants_thigh("#7d8a96", side, 0.6)       # mail under the plates
    c = b.side_colour(STEEL, side)
    pic.merged([blob([(-10, -124), (22, -126), (22, -80), (10, -70), (-6, -80)])], c)
    pic.fill(circle(8, -74, 8), shade(c, 0.1))
    return pic


def leg_pieces():
    """stem -> (pelvis piece, thigh piece(side), footwear(side))."""
    F = footwear
    return {
        "standart": (lambda: pants_top(NAVY, band=shade(NAVY, 0.3)),
                     lambda s: pants_thigh(NAVY, s, 0.45, hem=WHITE),
                     lambda s: F(s, shoe=WHITE, accent=RED, sock=WHITE, sock_top=0.82)),
        "cosmo": (lambda: pants_top(SUIT, top_y=-150, grow=5),
                  lambda s: pants_thigh(SUIT, s, 1.0, grow=6),
                  lambda s: F(s, shin=SUIT, boot=SUIT_GREY, sole="#5a6470")),
        "armor": (tasset, armor_thigh,
                  lambda s: F(s, boot=STEEL, sole="#5a6470")),
        "batsman": (lambda: pants_top(WHITE, band="#d9dde2"),
                    lambda s: pants_thigh(WHITE, s, 1.0),
                    lambda s: F(s, shin=WHITE, pad="#f7f7f2", shoe=WHITE, sole="#d9dde2")),
        "black_man_sweatband": (lambda: pants_top("#6a3fa0", band="#f3c93c"),
                                lambda s: pants_thigh("#6a3fa0", s, 0.75, stripe="#f3c93c"),
                                lambda s: F(s, shoe="#e8433a", accent=WHITE, sock=WHITE,
                                            sock_top=0.45, high=True)),
        "black_woman_glasses": (lambda: pants_top("#2a2f55", grow=2.5),
                                lambda s: pants_thigh("#2a2f55", s, 1.0, grow=2.5,
                                                      stripe="#2fb3a6"),
                                lambda s: F(s, shin="#2a2f55", shin_stripe="#2fb3a6",
                                            shoe="#2fb3a6", accent=WHITE)),
        "afro_women": (lambda: pants_top(DENIM, top_y=-160, band=shade(DENIM, 0.25)),
                       lambda s: pants_thigh(DENIM, s, 0.35, hem=tint(DENIM, 0.4)),
                       lambda s: F(s, shoe=WHITE, accent="#ff8a1f", sock="#ff8a1f",
                                   sock_top=0.55)),
        "froggy": (lambda: pants_top("#5aa832", band="#c8e89a"),
                   lambda s: pants_thigh("#5aa832", s, 0.5, hem="#c8e89a"),
                   None),
        "green_cap_man": (lambda: pants_top(GREEN, band=shade(GREEN, 0.25)),
                          lambda s: pants_thigh(GREEN, s, 1.0, stripe=WHITE),
                          lambda s: F(s, shin=GREEN, shin_stripe=WHITE, shoe=WHITE,
                                      accent=GREEN)),
        "kung-fu": (lambda: pants_top(BLACK, band="#d8383a", grow=5),
                    lambda s: pants_thigh(BLACK, s, 1.0, grow=6),
                    lambda s: F(s, shin=BLACK, shin_from=0.0, sock=WHITE, sock_top=0.78,
                                shoe=BLACK, sole="#e6e0d0", laces=False)),
        "moustache_man": (lambda: pants_top("#7a4b2a", top_y=-164, band="#2e1c12"),
                          lambda s: pants_thigh("#7a4b2a", s, 1.0),
                          lambda s: F(s, shin="#7a4b2a", shoe="#3a2416", sole="#1d120b")),
        "pink_girl": (lambda: pants_top(PINK, top_y=-150, skirt=-100),
                      lambda s: pants_thigh(tint(PINK, 0.35), s, 0.3),
                      lambda s: F(s, shoe=PINK, accent=WHITE, sock=WHITE, sock_top=0.6)),
        "afro": (lambda: pants_top(DENIM, band="#d8383a", grow=6),
                 lambda s: pants_thigh(DENIM, s, 0.95, grow=7, hem=tint(DENIM, 0.4)),
                 None),
        "robot": (lambda: pants_top(shade(b.SKIN_COLOURS["grey"], 0.12), band="#39424b"),
                  lambda s: pants_thigh(shade(b.SKIN_COLOURS["grey"], 0.12), s, 0.9,
                                        stripe="#5fe3ff"),
                  None),
    }


# --- one region by name ---------------------------------------------------------

def off():
    return Picture()   # an empty 2 x 2 picture


def javelin():
    """The javelin in the hand: a long shaft through the fist, point forward."""
    pic = Picture()
    fx, fy = b.FIST
    y = fy
    pic.merged([poly([(fx - 112, y - 2.5), (fx + 126, y - 2.5), (fx + 150, y),
                      (fx + 126, y + 2.5), (fx - 112, y + 2.5), (fx - 116, y)])], "#d9dde2",
               outline_width=2)
    pic.fill(rect(fx - 14, y - 3.5, 28, 7, r=2), "#c0392b", width=2)
    pic.fill(poly([(fx + 126, y - 2.5), (fx + 150, y), (fx + 126, y + 2.5)]), "#5a6470",
             width=1.5)
    return pic


def region_picture(region, slot):
    """The picture of one region, drawn for the slot it is worn in."""
    if region in (items.OFF, items.JAVELIN_OFF):
        return off()
    if region == items.JAVELIN_ON:
        return javelin()
    if region in items.BARE_SLOTS:
        return b.bare_part(region, "normal")
    if region.startswith("skins/"):
        _, skin, part = region.split("/")
        return b.bare_part(part, skin)
    stem, part = region.split("/")[1:3]
    side = slot[-1]
    if slot.startswith("eye_"):
        return heads.eyes(region, side)
    if slot == "head_ac":
        return heads.ACCESSORIES[stem]()
    if part == "body_bot":
        return cosmo_waist()
    if slot == "body":
        return TOPS[stem]()
    if slot[:-2] in ("hand", "palm"):
        return sleeve(stem, slot[:-2], side)
    if slot == "bot_acc":
        return briefs()
    pelvis, thigh, feet = leg_pieces()[stem]
    if slot == "bot":
        return pelvis()
    if slot[:-2] == "leg":
        return thigh(side)
    return feet(side)


def wanted_regions():
    """region -> the slot it is drawn for (its first use, by slot order)."""
    order = ["head_ac", "eye_R", "eye_L", "body", "hand_R", "hand_L", "palm_R",
             "palm_L", "cosmo_body_bot", "bot", "bot_acc", "leg_R", "leg_L",
             "foot_R", "foot_L"]
    wanted = {}
    names = items.attachments_by_slot()
    for slot in order:
        for name in sorted(names[slot]):
            if name != items.OFF and not name.startswith("N_"):
                wanted.setdefault(name, slot)
    wanted[items.OFF] = "head_ac"
    wanted[items.JAVELIN_ON] = items.JAVELIN_SLOT
    wanted[items.JAVELIN_OFF] = items.JAVELIN_SLOT
    for slot in items.BARE_SLOTS:
        wanted[slot] = slot
        for skin in items.SKINS[1:]:
            wanted["skins/%s/%s" % (skin, slot)] = slot
    return wanted


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        with open(path, "w") as f:
            f.write(text)


def main():
    wanted = wanted_regions()
    for region, slot in sorted(wanted.items()):
        write(os.path.join(REGIONS, region + ".svg"), region_picture(region, slot).svg())
    import shopicons
    icons = shopicons.write_all(SHOP, write)
    print("wrote %d region pictures and %d shop pictures" % (len(wanted), icons))


if __name__ == "__main__":
    main()
