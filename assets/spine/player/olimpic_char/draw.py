"""Small SVG drawing kit for the athlete's pictures.

Every picture of the athlete is drawn in one shared "sheet" frame: x to the
right, y down, the ground at y = 0 under the standing athlete's feet (so the
body is at negative y). A picture collects shapes, tracks their bounds, and is
written as a small SVG whose size is just its bounds; the rig reads the
offset back from the SVG, so every part lands where it was drawn.
"""
import math

INK = "#2b2320"      # outline colour
LINE = 3             # outline width in HD master pixels


def fmt(v):
    s = "%.1f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts_str(points):
    return " ".join(fmt(x) + "," + fmt(y) for x, y in points)


def mix(c1, c2, t):
    """Blend two #rrggbb colours (t = 0 gives c1)."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a, b))


def shade(c, t=0.16):
    return mix(c, "#000000", t)


def tint(c, t=0.35):
    return mix(c, "#ffffff", t)


def _attrs(fill, kw):
    out = ' fill="%s"' % fill
    for k, v in kw.items():
        if v is None:
            continue
        out += ' %s="%s"' % (k.replace("_", "-"), fmt(v) if isinstance(v, float) else v)
    return out


def smooth_path(points, closed=True):
    """Path through the points with Catmull-Rom curves (drawn as cubic Béziers)."""
    n = len(points)
    d = "M" + pts_str([points[0]])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C" + pts_str([c1, c2, p2])
    return d + ("Z" if closed else "")


def capsule_path(p0, r0, p1, r1, cap0=True, cap1=True):
    """Outline of a limb-like tube from p0 (radius r0) to p1 (radius r1);
    a False cap gives a straight cut, e.g. a sleeve's cuff."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ln = math.hypot(dx, dy) or 1.0
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux

    def at(p, r, ax, ay):
        return (p[0] + ax * r, p[1] + ay * r)

    d = "M" + pts_str([at(p0, r0, nx, ny)]) + "L" + pts_str([at(p1, r1, nx, ny)])
    if cap1:
        d += "A%s %s 0 0 0 %s" % (fmt(r1), fmt(r1), pts_str([at(p1, r1, ux, uy)]))
        d += "A%s %s 0 0 0 %s" % (fmt(r1), fmt(r1), pts_str([at(p1, r1, -nx, -ny)]))
    else:
        d += "L" + pts_str([at(p1, r1, -nx, -ny)])
    d += "L" + pts_str([at(p0, r0, -nx, -ny)])
    if cap0:
        d += "A%s %s 0 0 0 %s" % (fmt(r0), fmt(r0), pts_str([at(p0, r0, -ux, -uy)]))
        d += "A%s %s 0 0 0 %s" % (fmt(r0), fmt(r0), pts_str([at(p0, r0, nx, ny)]))
    return d + "Z"


class Shape:
    """One outline-able shape: SVG element text without fill, and its bounds."""

    def __init__(self, tag, geometry, box):
        self.tag, self.geometry, self.box = tag, geometry, box

    def element(self, fill, **kw):
        return "<%s %s%s/>" % (self.tag, self.geometry, _attrs(fill, kw))


def circle(cx, cy, r):
    return Shape("circle", 'cx="%s" cy="%s" r="%s"' % (fmt(cx), fmt(cy), fmt(r)),
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, rot=0):
    g = 'cx="%s" cy="%s" rx="%s" ry="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry))
    m = max(rx, ry) if rot else 0
    if rot:
        g += ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(cx), fmt(cy))
    return Shape("ellipse", g, (cx - (m or rx), cy - (m or ry), cx + (m or rx), cy + (m or ry)))


def rect(x, y, w, h, r=0):
    g = 'x="%s" y="%s" width="%s" height="%s"' % (fmt(x), fmt(y), fmt(w), fmt(h))
    if r:
        g += ' rx="%s"' % fmt(r)
    return Shape("rect", g, (x, y, x + w, y + h))


def _bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def poly(points):
    return Shape("polygon", 'points="%s"' % pts_str(points), _bounds(points))


def line(points):
    return Shape("polyline", 'points="%s"' % pts_str(points), _bounds(points))


def blob(points):
    """A smooth closed shape through the points."""
    return Shape("path", 'd="%s"' % smooth_path(points), _bounds(points))


def curve(points):
    """A smooth open line through the points."""
    return Shape("path", 'd="%s"' % smooth_path(points, closed=False), _bounds(points))


def path(d, points):
    """A hand-written path; points are its corners and controls, for bounds."""
    return Shape("path", 'd="%s"' % d, _bounds(points))


def capsule(p0, r0, p1, r1, cap0=True, cap1=True):
    r = max(r0, r1)
    box = (min(p0[0], p1[0]) - r, min(p0[1], p1[1]) - r,
           max(p0[0], p1[0]) + r, max(p0[1], p1[1]) + r)
    return Shape("path", 'd="%s"' % capsule_path(p0, r0, p1, r1, cap0, cap1), box)


class Picture:
    """A list of SVG elements with their bounds, written as a cropped SVG."""

    def __init__(self):
        self.parts = []
        self.box = None

    def _grow(self, box, pad):
        b = (box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad)
        if self.box is None:
            self.box = b
        else:
            self.box = (min(self.box[0], b[0]), min(self.box[1], b[1]),
                        max(self.box[2], b[2]), max(self.box[3], b[3]))

    def fill(self, shape, fill, outline=True, width=None, **kw):
        """A shape with its own outline (outline=False: a flat detail);
        width is the outline's width when it differs from LINE."""
        if not outline:
            kw.setdefault("stroke", "none")
        elif width is not None:
            kw["stroke_width"] = width
        self.parts.append(shape.element(fill, **kw))
        self._grow(shape.box, (width or LINE) if outline else 1)

    def stroke(self, shape, colour=INK, width=LINE, **kw):
        """Only the line of a shape: creases, mouths, laces."""
        self.parts.append(shape.element("none", stroke=colour, stroke_width=width, **kw))
        self._grow(shape.box, width)

    def merged(self, shapes, fill, outline_width=LINE, **kw):
        """Several shapes read as one silhouette: one outline around all of
        them, no seams where they overlap."""
        w = outline_width * 2
        for s in shapes:
            self.parts.append(s.element(INK, stroke=INK, stroke_width=w))
            self._grow(s.box, outline_width)
        for s in shapes:
            self.parts.append(s.element(fill, stroke="none", **kw))

    def add(self, other):
        self.parts.extend(other.parts)
        if other.box:
            self._grow(other.box, 0)

    def svg(self, min_size=2):
        """The SVG text; its translate() maps sheet coordinates into it."""
        if self.box is None:
            w = h = min_size
            x0 = y0 = 0
        else:
            x0 = math.floor(self.box[0])
            y0 = math.floor(self.box[1])
            w = max(min_size, math.ceil(self.box[2]) - x0)
            h = max(min_size, math.ceil(self.box[3]) - y0)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n' % (w, h, w, h))
        g = ('<g transform="translate(%d %d)" stroke="%s" stroke-width="%d" '
             'stroke-linejoin="round" stroke-linecap="round">\n' % (-x0, -y0, INK, LINE))
        return head + g + "\n".join(self.parts) + "\n</g>\n</svg>\n"


def read_placement(svg_text):
    """(width, height, x0, y0) of a picture written by Picture.svg(): its size
    and where its top-left corner sits in the sheet frame."""
    import re
    w = int(re.search(r'width="(\d+)"', svg_text).group(1))
    h = int(re.search(r'height="(\d+)"', svg_text).group(1))
    m = re.search(r'translate\((-?\d+) (-?\d+)\)', svg_text)
    x0, y0 = (-int(m.group(1)), -int(m.group(2))) if m else (0, 0)
    return w, h, x0, y0
