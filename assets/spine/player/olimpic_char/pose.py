"""Poses the athlete from its skeleton JSON, for the checker and the preview
sheets: bone world transforms at a time of one or more animations, the
visible attachments in draw order, and an SVG of the posed athlete made of
the region pictures.

It follows the meaning of the skeleton file: a pose starts from the setup
pose; rotate keys add to the setup rotation (the short way round between
keys), translate keys add to the setup position, scale keys multiply the
setup scale; animations are applied in the order given, later ones
overriding what they key.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def _bezier_y(curve, x):
    """y of a timing curve [cx1, cy1, cx2, cy2] at x (0..1)."""
    cx1, cy1, cx2, cy2 = curve
    lo, hi = 0.0, 1.0
    for _ in range(40):
        t = (lo + hi) / 2
        bx = 3 * (1 - t) ** 2 * t * cx1 + 3 * (1 - t) * t * t * cx2 + t ** 3
        if bx < x:
            lo = t
        else:
            hi = t
    t = (lo + hi) / 2
    return 3 * (1 - t) ** 2 * t * cy1 + 3 * (1 - t) * t * t * cy2 + t ** 3


def _mix(key, nxt, time):
    """Fraction between two keys, following the first key's curve."""
    span = nxt["time"] - key["time"]
    x = 0.0 if span <= 0 else (time - key["time"]) / span
    curve = key.get("curve")
    if curve == "stepped":
        return 0.0
    if isinstance(curve, list):
        return _bezier_y(curve, x)
    return x


def sample(keys, time, fields, wrap=False):
    """Values of a timeline at time (held before the first and after the
    last key)."""
    if time <= keys[0]["time"]:
        return [keys[0].get(f, 0.0) for f in fields]
    for key, nxt in zip(keys, keys[1:]):
        if key["time"] <= time < nxt["time"]:
            t = _mix(key, nxt, time)
            out = []
            for f in fields:
                a, b = key.get(f, 0.0), nxt.get(f, 0.0)
                d = b - a
                if wrap:
                    d = (d + 180.0) % 360.0 - 180.0
                out.append(a + d * t)
            return out
    return [keys[-1].get(f, 0.0) for f in fields]


class Skeleton:
    def __init__(self, data):
        self.data = data
        self.bones = data["bones"]
        self.index = {b["name"]: i for i, b in enumerate(self.bones)}
        self.skin = "normal"
        self.overrides = {}   # slot -> attachment name set by the game
        self.reset()

    @classmethod
    def load(cls, path):
        with open(path) as f:
            return cls(json.load(f))

    def reset(self):
        self.local = {}
        for b in self.bones:
            self.local[b["name"]] = [b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0),
                                     b.get("scaleX", 1.0), b.get("scaleY", 1.0)]

    def apply(self, name, time, loop=False):
        anim = self.data["animations"][name]
        length = animation_length(anim)
        if loop and length > 0:
            time = time % length
        for bone, tl in anim.get("bones", {}).items():
            setup = self.bones[self.index[bone]]
            loc = self.local[bone]
            if "rotate" in tl:
                (a,) = sample(tl["rotate"], time, ["angle"], wrap=True)
                loc[2] = setup.get("rotation", 0.0) + a
            if "translate" in tl:
                x, y = sample(tl["translate"], time, ["x", "y"])
                loc[0] = setup.get("x", 0.0) + x
                loc[1] = setup.get("y", 0.0) + y
            if "scale" in tl:
                for k in tl["scale"]:
                    k.setdefault("x", 1.0)
                    k.setdefault("y", 1.0)
                x, y = sample(tl["scale"], time, ["x", "y"])
                loc[3] = setup.get("scaleX", 1.0) * x
                loc[4] = setup.get("scaleY", 1.0) * y

    def world(self):
        """bone -> (a, b, c, d, x, y): x' = a*x + b*y + x0, y' = c*x + d*y + y0."""
        out = {}
        for bone in self.bones:
            x, y, rot, sx, sy = self.local[bone["name"]]
            r = math.radians(rot)
            la, lb = math.cos(r) * sx, -math.sin(r) * sy
            lc, ld = math.sin(r) * sx, math.cos(r) * sy
            parent = bone.get("parent")
            if parent is None:
                out[bone["name"]] = (la, lb, lc, ld, x, y)
                continue
            pa, pb, pc, pd, px, py = out[parent]
            out[bone["name"]] = (pa * la + pb * lc, pa * lb + pb * ld,
                                 pc * la + pd * lc, pc * lb + pd * ld,
                                 pa * x + pb * y + px, pc * x + pd * y + py)
        return out

    def attachment(self, slot):
        """(slot, name, attachment dict) of what a slot shows now."""
        name = self.overrides.get(slot["name"], slot.get("attachment"))
        if not name:
            return None
        skins = self.data["skins"]
        for skin in (self.skin, "default"):
            att = skins.get(skin, {}).get(slot["name"], {}).get(name)
            if att is not None:
                return name, att
        return None

    def visible(self):
        """(slot, region, attachment, bone) for each slot with a picture."""
        out = []
        for slot in self.data["slots"]:
            found = self.attachment(slot)
            if found:
                name, att = found
                out.append((slot["name"], att.get("path", name), att, slot["bone"]))
        return out

    def wear(self, settings, skin=None):
        self.overrides.update(settings)
        if skin:
            self.skin = skin


def animation_length(anim):
    end = 0.0
    for tl in anim.get("bones", {}).values():
        for keys in tl.values():
            end = max(end, keys[-1]["time"])
    for tl in anim.get("slots", {}).values():
        for keys in tl.values():
            end = max(end, keys[-1]["time"])
    for key in anim.get("events", []):
        end = max(end, key["time"])
    for key in anim.get("drawOrder", []):
        end = max(end, key["time"])
    return end


def attachment_matrix(att, bone_world):
    """Affine map (a, b, c, d, e, f) from region pixels (u, v; v down) to
    skeleton space (y up): x = a*u + c*v + e, y = b*u + d*v + f."""
    w, h = att["width"], att["height"]
    sx, sy = att.get("scaleX", 1.0), att.get("scaleY", 1.0)
    r = math.radians(att.get("rotation", 0.0))
    ca, sa = math.cos(r), math.sin(r)

    def to_bone(u, v):
        x, y = (u - w / 2) * sx, (h / 2 - v) * sy
        return (att.get("x", 0.0) + x * ca - y * sa, att.get("y", 0.0) + x * sa + y * ca)

    a, b, c, d, bx, by = bone_world

    def to_world(p):
        return (a * p[0] + b * p[1] + bx, c * p[0] + d * p[1] + by)

    w0, wu, wv = to_world(to_bone(0, 0)), to_world(to_bone(1, 0)), to_world(to_bone(0, 1))
    return (wu[0] - w0[0], wu[1] - w0[1], wv[0] - w0[0], wv[1] - w0[1], w0[0], w0[1])


def region_body(region):
    """The inside of a region picture (its drawing group), read once."""
    cache = region_body.cache
    if region not in cache:
        with open(os.path.join(HERE, "regions", region + ".svg")) as f:
            text = f.read()
        m = re.search(r"<g .*</g>", text, re.S)
        cache[region] = m.group(0) if m else ""
    return cache[region]


region_body.cache = {}


def world_points(skel):
    """Corners of every visible picture in skeleton space (for bounds)."""
    pts = []
    wt = skel.world()
    for slot, region, att, bone in skel.visible():
        if att["width"] <= 2 and att["height"] <= 2:
            continue
        m = attachment_matrix(att, wt[bone])
        for u, v in ((0, 0), (att["width"], 0), (0, att["height"]), (att["width"], att["height"])):
            pts.append((m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]))
    return pts


def svg_group(skel, scale, ox, oy):
    """SVG elements drawing the posed athlete, skeleton origin at (ox, oy)."""
    wt = skel.world()
    out = []
    for slot, region, att, bone in skel.visible():
        m = attachment_matrix(att, wt[bone])
        # skeleton (y up) -> picture (y down)
        t = (m[0] * scale, -m[1] * scale, m[2] * scale, -m[3] * scale,
             m[4] * scale + ox, -m[5] * scale + oy)
        out.append('<g transform="matrix(%s)">%s</g>'
                   % (" ".join("%.4f" % v for v in t), region_body(region)))
    return "\n".join(out)
