"""Clothing pieces shaped to the athlete's build (body.py), drawn over the
bare parts: tops for the torso, sleeves for the arms, the pelvis piece of
trousers and shorts, trouser legs for the thighs, and shoes with whatever
covers the shin for the lower legs. Each takes colours and a few style
choices, so an outfit is a short list of parameters (outfits.py)."""
from draw import (Picture, capsule, circle, ellipse, blob, curve, line, poly,
                  rect, shade, tint, INK)
import body as b


def _side(c, side):
    return b.side_colour(c, side)


# --- torso ------------------------------------------------------------------

def top(fill, bottom=-118, neck="scoop", trim=None, stripes=None, bib=None,
        panel=None, grow=2.5):
    """A shirt, singlet or jacket on the torso (no sleeves: those are their
    own pieces). neck: "scoop", "crew", "v" or "high"; stripes: (colour,
    count) across the chest; bib: colour of a race number patch; panel:
    (colour, x0, x1) a vertical band such as a zip or a side stripe."""
    pic = Picture()
    front_top = {"scoop": -214, "crew": -228, "v": -210, "high": -236}[neck]
    body_pts = b.torso_band(front_top, bottom, grow)
    collar = {"scoop": [(-6, -236), (8, -226), (16, -218)],
              "crew": [(-8, -240), (8, -236)],
              "v": [(-6, -238), (6, -228), (14, -220)],
              "high": [(-10, -246), (12, -246)]}[neck]
    back_top = (b.torso_x(-232)[0] - grow, -232)
    pts = body_pts[:-1] + [back_top] + collar
    shapes = [blob(pts)]
    pic.merged(shapes, fill)
    if stripes:
        colour, count = stripes
        span = (bottom - front_top - 8) / (count * 2)
        for i in range(count):
            y0 = front_top + 6 + span * (2 * i + 0.5)
            bx, fx = b.torso_x(y0 + span / 2)
            pic.fill(rect(bx - grow + 1.5, y0, fx - bx + 2 * grow - 3, span), colour,
                     outline=False)
    if panel:
        colour, x0, x1 = panel
        pic.fill(rect(x0, front_top + 4, x1 - x0, bottom - front_top - 6), colour,
                 outline=False)
    if bib:
        pic.fill(rect(-8, -196, 26, 24, r=3), bib, width=2)
        pic.fill(rect(3, -191, 5, 15), INK, outline=False)
        pic.fill(poly([(3, -191), (-1, -186), (3, -185)]), INK, outline=False)
    if trim:
        pic.stroke(curve(collar), colour=trim, width=3.5)
        pic.stroke(line([(b.torso_x(bottom - 3)[0] - grow + 2, bottom - 3),
                         (b.torso_x(bottom - 3)[1] + grow - 2, bottom - 3)]),
                   colour=trim, width=3)
    return pic


def hem_line(pic, y, colour, grow=2.5, width=4):
    bx, fx = b.torso_x(y)
    pic.stroke(line([(bx - grow + 2, y), (fx + grow - 2, y)]), colour=colour, width=width)


# --- arms -------------------------------------------------------------------

def sleeve_upper(fill, side, length=1.0, cuff=None, grow=3.0, puffy=False):
    """Sleeve over the upper arm, from the shoulder down to a fraction of it
    (1.0 reaches over the elbow)."""
    pic = Picture()
    c = _side(fill, side)
    p0, r0 = b.along("upper", 0)
    p1, r1 = b.along("upper", min(length, 1.0))
    g = grow + (3 if puffy else 0)
    pic.merged([capsule((p0[0], p0[1] - 2), r0 + g, p1, r1 + g, cap1=length >= 1.0)], c)
    if cuff:
        y = p1[1] - (4 if length < 1.0 else 6)
        pic.stroke(line([(p1[0] - r1 - g + 1.5, y), (p1[0] + r1 + g - 1.5, y)]),
                   colour=_side(cuff, side), width=5)
    if puffy:
        pic.stroke(curve([(p0[0] - 8, p0[1] + 28), (p0[0], p0[1] + 31), (p0[0] + 9, p0[1] + 27)]),
                   colour=shade(c, 0.25), width=2)
    return pic


def sleeve_lower(fill, side, length=0.85, cuff=None, grow=3.0, glove=None, puffy=False):
    """Sleeve over the forearm from the elbow; glove: colour of a glove over
    the fist (astronaut)."""
    pic = Picture()
    c = _side(fill, side)
    p0, r0 = b.along("fore", 0)
    p1, r1 = b.along("fore", length)
    g = grow + (3 if puffy else 0)
    pic.merged([capsule(p0, r0 + g, p1, r1 + g, cap1=False)], c)
    if cuff:
        pic.stroke(line([(p1[0] - r1 - g + 1.5, p1[1] - 3), (p1[0] + r1 + g - 1.5, p1[1] - 3)]),
                   colour=_side(cuff, side), width=5)
    if glove:
        gc = _side(glove, side)
        fx, fy = b.FIST
        pic.merged([ellipse(fx, fy, 11.5, 13), circle(fx + 9, fy - 6, 5.5)], gc)
        pic.merged([capsule((p1[0], p1[1] - 4), r1 + g + 1, (p1[0], p1[1] + 4), r1 + g + 1,
                            cap0=False, cap1=False)], gc)
    return pic


# --- pelvis and legs -------------------------------------------------------

def pants_top(fill, top_y=-152, bottom=-108, band=None, grow=3.5, skirt=None):
    """The pelvis piece of shorts or trousers (worn on the hip); skirt: hem
    height of a flared skirt instead."""
    pic = Picture()
    if skirt:
        bx, fx = b.torso_x(top_y)
        pts = [(fx + grow, top_y), (fx + grow + 12, skirt), (fx + 4, skirt + 5),
               (0, skirt + 7), (bx - 4, skirt + 5), (bx - grow - 12, skirt), (bx - grow, top_y)]
        pic.merged([blob(pts)], fill)
        for x in (-14, 2, 18):
            pic.stroke(line([(x * 0.6, top_y + 12), (x, skirt + 2)]), colour=shade(fill, 0.2), width=2)
    else:
        pts = b.torso_band(top_y, bottom - 4, grow)
        pts.insert(len(pts) // 2, (0, bottom + 3))
        pic.merged([blob(pts)], fill)
    if band:
        bx, fx = b.torso_x(top_y + 4)
        pic.fill(rect(bx - grow + 1, top_y + 1, fx - bx + 2 * grow - 2, 7), band, width=2)
    return pic


def pants_thigh(fill, side, length=0.5, grow=3.5, stripe=None, hem=None):
    """A trouser or shorts leg over the thigh from the hip; length 1.0 covers
    the knee."""
    pic = Picture()
    c = _side(fill, side)
    p0, r0 = b.along("thigh", -0.2)
    p1, r1 = b.along("thigh", min(length, 1.0))
    full = length >= 1.0
    pic.merged([capsule(p0, r0 + grow + 1, p1, r1 + grow, cap1=full),
                ellipse(3, -102 if full or length > 0.5 else -112, 15.5 + grow,
                        22 if full or length > 0.5 else 14)], c)
    if stripe:
        pic.stroke(line([(p0[0] + 2, p0[1] + 6), (p1[0] + 2, p1[1] - (6 if full else 2))]),
                   colour=_side(stripe, side), width=4)
    if hem:
        pic.stroke(line([(p1[0] - r1 - grow + 2, p1[1] - 3), (p1[0] + r1 + grow - 2, p1[1] - 3)]),
                   colour=_side(hem, side), width=4)
    return pic


SHOE = [(-12, -31), (9, -31), (14, -19), (27, -14), (34, -8), (34, 0),
        (-14, 0), (-15, -14)]


def shoe_shape(pic, fill, sole, accent=None, laces=True, high=False):
    pts = list(SHOE)
    if high:
        pts[0] = (-13, -42)
        pts[1] = (11, -42)
    pic.merged([blob(pts)], fill)
    pic.fill(rect(-14, -6, 48, 6, r=3), sole, width=2.5)
    if accent:
        pic.stroke(curve([(-8, -12), (6, -18), (20, -12)]), colour=accent, width=4)
    if laces:
        for x, y in ((8, -24), (13, -19), (18, -15)):
            pic.stroke(line([(x - 3, y - 2), (x + 3, y + 2)]), colour=tint(fill, 0.5) if fill != "#ffffff" else "#9aa3ad", width=2)


def footwear(side, shoe=None, sole="#ffffff", accent=None, sock=None, sock_top=0.72,
             shin=None, shin_from=0.0, shin_stripe=None, pad=None, high=False,
             laces=True, boot=None):
    """Whatever is worn on the lower leg: shin = colour of a trouser leg
    (from shin_from of the shin down to the shoe), sock = colour of a sock
    from sock_top down, pad = colour of a cricket pad, boot = colour of a
    tall boot, shoe = colour of the shoe (None: bare foot)."""
    pic = Picture()
    if shin:
        c = _side(shin, side)
        p0, r0 = b.along("shin", shin_from)
        p1, r1 = b.along("shin", 1.0)
        pic.merged([capsule(p0, r0 + 4, (p1[0], p1[1] + 4), r1 + 5,
                            cap0=shin_from == 0.0, cap1=False),
                    ellipse(-4, -48, 14, 19)], c)
        if shin_stripe:
            pic.stroke(line([(p0[0] + 2, p0[1] + 4), (p1[0] + 2, p1[1])]),
                       colour=_side(shin_stripe, side), width=4)
    if sock:
        c = _side(sock, side)
        p0, r0 = b.along("shin", sock_top)
        p1, r1 = b.along("shin", 1.0)
        pic.merged([capsule(p0, r0 + 2, p1, r1 + 3, cap0=False)], c)
    if pad:
        c = _side(pad, side)
        pic.merged([rect(-4, -84, 26, 72, r=9)], c)
        for x in (3, 10, 17):
            pic.stroke(line([(x, -78), (x, -18)]), colour=shade(c, 0.18), width=2)
        pic.fill(rect(-8, -70, 8, 5, r=2), shade(c, 0.3), width=1.5)
        pic.fill(rect(-8, -40, 8, 5, r=2), shade(c, 0.3), width=1.5)
    if boot:
        c = _side(boot, side)
        p0, r0 = b.along("shin", 0.35)
        p1, r1 = b.along("shin", 1.0)
        pic.merged([capsule(p0, r0 + 4, p1, r1 + 6, cap0=False), blob(SHOE)], c)
        pic.fill(rect(-14, -6, 48, 6, r=3), sole, width=2.5)
        pic.stroke(line([(p0[0] - r0 - 2, p0[1] + 5), (p0[0] + r0 + 2, p0[1] + 5)]),
                   colour=shade(c, 0.3), width=3)
        return pic
    if shoe:
        shoe_shape(pic, _side(shoe, side), sole, accent, laces=laces, high=high)
    return pic


__all__ = ["top", "sleeve_upper", "sleeve_lower", "pants_top", "pants_thigh",
           "footwear", "hem_line", "circle", "ellipse", "blob", "curve", "line",
           "poly", "rect", "shade", "tint"]
