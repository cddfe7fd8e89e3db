"""The athlete's build and its bare body parts, for every skin colour.

All coordinates are in the sheet frame of draw.py (y down, ground at 0) for
the athlete standing in the setup pose, side view facing right. The rig puts
its bones on the same joints, so a part drawn here sits on its bone.

Sides: the athlete faces right, so its left side is towards the player.
"_L" limbs are the near ones, drawn in front; "_R" limbs are the far ones,
drawn behind the body and a little darker.
"""
from draw import (Picture, capsule, circle, ellipse, blob, curve, line, poly,
                  shade, tint, mix, INK)

# Joints of the setup pose (sheet frame).
HIP = (0, -128)
KNEE = (0, -66)
ANKLE = (0, -18)
SHOULDER = (-2, -222)
ELBOW = (-2, -171)
WRIST = (-2, -124)
FIST = (0, -113)
NECK = (0, -232)          # top of the torso bone, where the head turns
HEAD_C = (8, -292)        # centre of the head
HEAD_RX, HEAD_RY = 47, 51
EYE_L = (31, -300)        # near eye
EYE_R = (49, -302)        # far eye
EYES = (40, -300)         # where the eyes bone sits (blinks squash to here)

# Limb segments: start joint, start radius, end joint, end radius.
SEGMENTS = {
    "thigh": (HIP, 17.0, KNEE, 12.5),
    "shin": (KNEE, 12.0, ANKLE, 8.0),
    "upper": (SHOULDER, 11.0, ELBOW, 9.0),
    "fore": (ELBOW, 9.0, WRIST, 7.0),
}

FAR_SHADE = 0.15   # how much darker the far limbs are


def side_colour(colour, side):
    return shade(colour, FAR_SHADE) if side == "R" else colour


def along(seg, t):
    """Point and radius at fraction t of a limb segment."""
    p0, r0, p1, r1 = SEGMENTS[seg]
    return ((p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t),
            r0 + (r1 - r0) * t)


# Torso silhouette: sheet y -> (back x, front x).
TORSO_PROFILE = [
    (-244, -11, 11), (-234, -13, 13), (-228, -21, 19), (-218, -26, 26),
    (-200, -28, 31), (-180, -26, 30), (-160, -23, 27), (-142, -24, 26),
    (-126, -26, 25), (-114, -22, 21),
]


def torso_x(y):
    """Back and front x of the torso at height y (interpolated)."""
    prof = TORSO_PROFILE
    if y <= prof[0][0]:
        return prof[0][1], prof[0][2]
    for (ya, ba, fa), (yb, bb, fb) in zip(prof, prof[1:]):
        if ya <= y <= yb:
            t = (y - ya) / (yb - ya)
            return ba + (bb - ba) * t, fa + (fb - fa) * t
    return prof[-1][1], prof[-1][2]


def torso_band(y_top, y_bottom, grow=0.0, step=12):
    """Outline points of the torso between two heights, grown outwards:
    front edge downwards, then back edge upwards."""
    ys = [y_top]
    y = y_top
    while y + step < y_bottom:
        y += step
        ys.append(y)
    ys.append(y_bottom)
    front = [(torso_x(y)[1] + grow, y) for y in ys]
    back = [(torso_x(y)[0] - grow, y) for y in reversed(ys)]
    return front + back


# --- skin colours -----------------------------------------------------------

SKIN_COLOURS = {
    "normal": "#f7c59f",
    "black": "#8d5a3b",
    "green": "#8cc63f",
    "grey": "#aab4bf",
    "sceleton": "#f2eddc",
    "tomator": "#ec5b45",
    "twiter": "#5ec4f0",
}


def skin_colour(skin):
    return SKIN_COLOURS[skin]


# --- bare parts ---------------------------------------------------------------

def _flesh_limb(pic, seg, colour, extra=()):
    p0, r0, p1, r1 = SEGMENTS[seg]
    pic.merged([capsule(p0, r0, p1, r1)] + list(extra), colour)


def _bone_limb(pic, seg, colour):
    """A skeleton's limb: a shaft with knobbly ends."""
    p0, r0, p1, r1 = SEGMENTS[seg]
    k0, k1 = r0 * 0.55, r1 * 0.6
    pic.merged([capsule(p0, 4.5, p1, 4.0),
                circle(p0[0] - k0 * 0.6, p0[1], k0), circle(p0[0] + k0 * 0.6, p0[1], k0),
                circle(p1[0] - k1 * 0.6, p1[1], k1), circle(p1[0] + k1 * 0.6, p1[1], k1)],
               colour)


def _robot_limb(pic, seg, colour):
    """A robot's limb: a metal tube with a bolt at the joint and a panel seam."""
    p0, r0, p1, r1 = SEGMENTS[seg]
    pic.merged([capsule(p0, r0 - 1, p1, r1 - 1)], colour)
    mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
    pic.stroke(line([(mid[0] - r1 + 3, mid[1]), (mid[0] + r1 - 3, mid[1])]),
               colour=shade(colour, 0.35), width=2)
    pic.fill(circle(p0[0], p0[1], r0 * 0.45), shade(colour, 0.25), width=2)
    pic.fill(circle(p0[0], p0[1], 2.0), tint(colour, 0.6), outline=False)


def _limb(pic, seg, colour, skin, extra=()):
    if skin == "sceleton":
        _bone_limb(pic, seg, colour)
    elif skin == "grey":
        _robot_limb(pic, seg, colour)
    else:
        _flesh_limb(pic, seg, colour, extra)


def bare_upper_arm(skin, side):
    pic = Picture()
    c = side_colour(skin_colour(skin), side)
    _limb(pic, "upper", c, skin, [ellipse(SHOULDER[0] + 2, SHOULDER[1] + 20, 11, 16)])
    return pic


def fist(pic, colour, skin):
    fx, fy = FIST
    if skin == "sceleton":
        shapes = [ellipse(fx, fy, 7, 9), circle(fx + 6, fy - 5, 3.2)]
        pic.merged(shapes, colour)
        for i in range(3):
            pic.stroke(line([(fx - 5, fy - 3 + i * 4), (fx + 4, fy - 3 + i * 4)]),
                       colour=shade(colour, 0.45), width=1.5)
        return
    pic.merged([ellipse(fx, fy, 9.5, 11), circle(fx + 7.5, fy - 6, 4.2)], colour)
    pic.stroke(curve([(fx + 2, fy - 2), (fx + 6, fy + 1), (fx + 7, fy + 5)]),
               colour=shade(colour, 0.35), width=1.8)


def bare_forearm(skin, side):
    pic = Picture()
    c = side_colour(skin_colour(skin), side)
    _limb(pic, "fore", c, skin)
    fist(pic, c, skin)
    return pic


def bare_thigh(skin, side):
    pic = Picture()
    c = side_colour(skin_colour(skin), side)
    _limb(pic, "thigh", c, skin, [ellipse(3, -102, 15.5, 22)])
    return pic


BARE_FOOT = [(-9, -26), (7, -26), (11, -15), (24, -10), (30, -5), (29, 0),
             (-12, 0), (-13, -12)]


def bare_shin(skin, side):
    pic = Picture()
    c = side_colour(skin_colour(skin), side)
    if skin == "sceleton":
        _bone_limb(pic, "shin", c)
        pic.merged([blob([(-6, -22), (6, -22), (12, -12), (24, -8), (28, -3),
                          (26, 0), (-10, 0), (-11, -10)])], c)
        for x in (12, 18, 24):
            pic.stroke(line([(x, -8), (x + 2, 0)]), colour=shade(c, 0.45), width=1.5)
        return pic
    _limb(pic, "shin", c, skin, [ellipse(-4, -48, 10.5, 17)])
    pic.merged([blob(BARE_FOOT)], c)
    if skin != "grey":
        pic.stroke(curve([(20, -8), (22, -4), (22, 0)]), colour=shade(c, 0.3), width=1.6)
    return pic


def bare_torso(skin):
    """Bare torso with the neck; the robot's is a metal chest, the skeleton's
    a ribcage on a spine."""
    pic = Picture()
    c = skin_colour(skin)
    if skin == "sceleton":
        dark = "#3b3336"
        pic.merged([capsule((-6, -246), 5, (-8, -112), 6)], c)   # spine
        pic.merged([blob([(-18, -232), (20, -232), (30, -205), (26, -172),
                          (2, -160), (-22, -168), (-27, -200)])], c)
        for i, y in enumerate((-222, -210, -198, -186, -175)):
            w = 22 - abs(i - 1.5) * 2
            pic.stroke(curve([(-18, y), (4, y + 4), (w, y + 1)]), colour=dark, width=3)
        pic.merged([blob([(-24, -132), (20, -134), (22, -116), (0, -108),
                          (-22, -114)])], c)                        # pelvis
        pic.fill(ellipse(-2, -122, 6, 4), dark, outline=False)
        return pic
    neck = capsule((0, -250), 10.5, (0, -226), 11.5)
    pic.merged([neck, blob(torso_band(-232, -112))], c)
    if skin == "grey":
        d = shade(c, 0.3)
        pic.stroke(line([(-22, -190), (26, -190)]), colour=d, width=2)
        pic.stroke(line([(-20, -150), (24, -150)]), colour=d, width=2)
        for x, y in ((-14, -205), (16, -205), (-14, -165), (16, -165)):
            pic.fill(circle(x, y, 2.4), tint(c, 0.6), outline=False)
        pic.fill(poly([(-4, -182), (14, -182), (14, -160), (-4, -160)]),
                 "#5fd3ff", width=2)
        return pic
    d = shade(c, 0.22)
    # chest, belly button and the shoulder blade line give the bare torso a shape
    pic.stroke(curve([(6, -206), (18, -198), (29, -199)]), colour=d, width=2)
    pic.fill(circle(20, -150, 1.8), d, outline=False)
    pic.stroke(curve([(-25, -214), (-20, -200), (-22, -186)]), colour=d, width=1.8)
    if skin == "green":
        pic.fill(blob([(8, -196), (26, -190), (24, -150), (10, -130), (4, -160)]),
                 tint(c, 0.45), outline=False)
    return pic


def face_head(pic, c, skin):
    hx, hy = HEAD_C
    pic.merged([ellipse(hx, hy, HEAD_RX, HEAD_RY), circle(hx + 46, hy + 6, 7.5),
                ellipse(hx + 18, hy + 38, 26, 16)], c)
    # ear (near side), cheek, smile
    pic.fill(ellipse(hx - 16, hy + 2, 8.5, 11.5), shade(c, 0.06), width=2.5)
    pic.stroke(curve([(hx - 18, hy - 4), (hx - 14, hy + 1), (hx - 17, hy + 7)]),
               colour=shade(c, 0.35), width=2)
    if skin in ("normal", "tomator"):
        pic.fill(ellipse(hx + 26, hy + 16, 8, 5), mix(c, "#ff6a6a", 0.35), outline=False)
    pic.stroke(curve([(hx + 22, hy + 30), (hx + 32, hy + 34), (hx + 41, hy + 28)]),
               width=2.6)


def skull(pic, c):
    hx, hy = HEAD_C
    dark = "#3b3336"
    pic.merged([ellipse(hx, hy - 4, HEAD_RX - 1, HEAD_RY - 5),
                blob([(hx + 2, hy + 18), (hx + 44, hy + 14), (hx + 46, hy + 34),
                      (hx + 30, hy + 48), (hx + 10, hy + 44)])], c)
    pic.fill(ellipse(EYE_L[0], EYE_L[1], 11, 13), dark, outline=False)
    pic.fill(ellipse(EYE_R[0] + 1, EYE_R[1], 7.5, 12), dark, outline=False)
    pic.fill(poly([(hx + 38, hy + 6), (hx + 44, hy + 18), (hx + 34, hy + 18)]), dark,
             outline=False)
    pic.stroke(line([(hx + 14, hy + 34), (hx + 44, hy + 30)]), colour=dark, width=2)
    for x in (20, 27, 34, 41):
        pic.stroke(line([(hx + x, hy + 28), (hx + x + 1, hy + 40)]), colour=dark, width=1.8)
    pic.stroke(curve([(hx - 30, hy - 30), (hx - 20, hy - 20), (hx - 24, hy - 6)]),
               colour=shade(c, 0.3), width=2)


def robot_head(pic, c):
    hx, hy = HEAD_C
    pic.merged([blob([(hx - 40, hy - 44), (hx + 40, hy - 46), (hx + 48, hy),
                      (hx + 42, hy + 44), (hx - 38, hy + 46), (hx - 46, hy)])], c)
    pic.fill(circle(hx - 20, hy, 9), shade(c, 0.25), width=2)
    pic.fill(poly([(hx + 16, hy + 26), (hx + 44, hy + 24), (hx + 44, hy + 32),
                   (hx + 16, hy + 34)]), shade(c, 0.4), width=2)


def bare_head(skin):
    pic = Picture()
    c = skin_colour(skin)
    if skin == "sceleton":
        skull(pic, c)
    elif skin == "grey":
        robot_head(pic, c)
    else:
        face_head(pic, c, skin)
    return pic


def bare_part(slot, skin):
    """The picture of one bare (N_) slot in one skin."""
    part = slot[2:]
    if part == "head":
        return bare_head(skin)
    if part == "body":
        return bare_torso(skin)
    kind, side = part.split("_")
    return {"hand": bare_upper_arm, "palm": bare_forearm,
            "leg": bare_thigh, "foot": bare_shin}[kind](skin, side)


def eye(side, pupil="#2b2320", white="#ffffff", brows=True):
    """An open eye with its brow (the near eye is rounder)."""
    pic = Picture()
    x, y = EYE_L if side == "L" else EYE_R
    rx = 9 if side == "L" else 6.5
    pic.fill(ellipse(x, y, rx, 12), white, width=2.5)
    pic.fill(circle(x + 3, y + 1, rx * 0.55), pupil, outline=False)
    pic.fill(circle(x + 4.5, y - 2, 1.7), "#ffffff", outline=False)
    if brows:
        pic.stroke(curve([(x - rx, y - 17), (x, y - 20), (x + rx, y - 18)]), width=3.2)
    return pic

