"""Pose evaluation for the prop skeletons (hurdle, javelin, confetti, bag, gift).

Reads the skeleton JSON our rigs write and answers where every region lands:
the setup-pose bounds the rigs store in the file, and the poses the checker
draws for a look at each animation. Only what the props use is handled:
normal transform inheritance, region attachments, rotate/translate/scale/
shear timelines, slot colour and attachment timelines, linear/stepped/Bezier curves.
"""
import math


def local_matrix(rotation, scale_x, scale_y, shear_x=0.0, shear_y=0.0):
    """2x2 matrix (a, b, c, d) of a bone or attachment: angles in degrees, y up."""
    rx, ry = math.radians(rotation + shear_x), math.radians(rotation + 90 + shear_y)
    return (math.cos(rx) * scale_x, math.cos(ry) * scale_y,
            math.sin(rx) * scale_x, math.sin(ry) * scale_y)


def curve_progress(curve, p):
    """How far between two keys the value is at time fraction p."""
    if curve is None or curve == "linear":
        return p
    if curve == "stepped":
        return 0.0
    cx1, cy1, cx2, cy2 = curve
    lo, hi = 0.0, 1.0
    for _ in range(40):  # the curve's x grows with s, so bisection finds s for x = p
        s = (lo + hi) / 2
        x = 3 * (1 - s) ** 2 * s * cx1 + 3 * (1 - s) * s * s * cx2 + s ** 3
        lo, hi = (s, hi) if x < p else (lo, s)
    s = (lo + hi) / 2
    return 3 * (1 - s) ** 2 * s * cy1 + 3 * (1 - s) * s * s * cy2 + s ** 3


def sample(keys, t, fields, default, wrap=False):
    """Value of a timeline at time t; before the first key the first key holds.

    With wrap (rotations) the value turns the short way between two keys."""
    if not keys:
        return default
    if t <= keys[0].get("time", 0):
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for key, nxt in zip(keys, keys[1:]):
        t0, t1 = key.get("time", 0), nxt.get("time", 0)
        if t0 <= t < t1:
            p = curve_progress(key.get("curve"), (t - t0) / (t1 - t0))
            steps = [nxt.get(f, d) - key.get(f, d) for f, d in zip(fields, default)]
            if wrap:
                steps = [(step + 180.0) % 360.0 - 180.0 for step in steps]
            return tuple(key.get(f, d) + step * p
                         for f, d, step in zip(fields, default, steps))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def rgba(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in range(0, 8, 2))


def color_at(keys, t):
    if not keys:
        return None
    if t <= keys[0].get("time", 0):
        return rgba(keys[0]["color"])
    for key, nxt in zip(keys, keys[1:]):
        t0, t1 = key.get("time", 0), nxt.get("time", 0)
        if t0 <= t < t1:
            p = curve_progress(key.get("curve"), (t - t0) / (t1 - t0))
            a, b = rgba(key["color"]), rgba(nxt["color"])
            return tuple(x + (y - x) * p for x, y in zip(a, b))
    return rgba(keys[-1]["color"])


def attachment_at(keys, t, setup):
    name = setup
    for key in keys:
        if key.get("time", 0) <= t:
            name = key.get("name")
    return name


def duration(animation):
    """Time of the last key of any timeline of the animation."""
    times = [0.0]
    for timelines in animation.get("bones", {}).values():
        for keys in timelines.values():
            times += [k.get("time", 0) for k in keys]
    for timelines in animation.get("slots", {}).values():
        for keys in timelines.values():
            times += [k.get("time", 0) for k in keys]
    times += [e.get("time", 0) for e in animation.get("events", [])]
    return max(times)


def skin_entries(data, skin):
    """Skins in either 3.x form, as {slot: {attachment name: attachment}}."""
    skins = data.get("skins", {})
    if isinstance(skins, list):
        skins = {s["name"]: s.get("attachments", {}) for s in skins}
    return skins.get(skin, {})


def find_attachment(data, skin, slot, name):
    for source in (skin, "default"):
        entry = skin_entries(data, source).get(slot, {}).get(name)
        if entry is not None:
            return entry
    return None


def pose(data, animation=None, t=0.0):
    """Bone world matrices and slot states of the skeleton at time t of an animation."""
    anim = data.get("animations", {}).get(animation, {}) if animation else {}
    world = {}
    for bone in data["bones"]:
        timelines = anim.get("bones", {}).get(bone["name"], {})
        (rot,) = sample(timelines.get("rotate", []), t, ("angle",), (0.0,), wrap=True)
        dx, dy = sample(timelines.get("translate", []), t, ("x", "y"), (0.0, 0.0))
        sx, sy = sample(timelines.get("scale", []), t, ("x", "y"), (1.0, 1.0))
        hx, hy = sample(timelines.get("shear", []), t, ("x", "y"), (0.0, 0.0))
        a, b, c, d = local_matrix(bone.get("rotation", 0) + rot,
                                  bone.get("scaleX", 1) * sx, bone.get("scaleY", 1) * sy,
                                  bone.get("shearX", 0) + hx, bone.get("shearY", 0) + hy)
        x, y = bone.get("x", 0) + dx, bone.get("y", 0) + dy
        parent = world.get(bone.get("parent"))
        if parent is None:
            world[bone["name"]] = (a, b, c, d, x, y)
        else:
            pa, pb, pc, pd, px, py = parent
            world[bone["name"]] = (pa * a + pb * c, pa * b + pb * d,
                                   pc * a + pd * c, pc * b + pd * d,
                                   pa * x + pb * y + px, pc * x + pd * y + py)
    slots = []
    for slot in data.get("slots", []):
        timelines = anim.get("slots", {}).get(slot["name"], {})
        name = attachment_at(timelines.get("attachment", []), t, slot.get("attachment"))
        color = color_at(timelines.get("color", []), t) or rgba(slot.get("color", "ffffffff"))
        slots.append((slot, name, color))
    return world, slots


def region_quads(data, skin, world, slots):
    """Each visible region as (slot name, region path, 2x3 matrix, colour).

    The matrix maps the region's own pixel square (0..w, 0..h, y up, origin at
    its bottom left) into skeleton space.
    """
    quads = []
    for slot, name, color in slots:
        if name is None or slot["bone"] not in world:
            continue
        att = find_attachment(data, skin, slot["name"], name)
        if att is None or att.get("type", "region") != "region":
            continue
        w, h = att["width"], att["height"]
        ra, rb, rc, rd = local_matrix(att.get("rotation", 0),
                                      att.get("scaleX", 1), att.get("scaleY", 1))
        # region pixel (u, v) -> attachment space, centred on the attachment's x, y
        ox = att.get("x", 0) - (ra * w / 2 + rb * h / 2)
        oy = att.get("y", 0) - (rc * w / 2 + rd * h / 2)
        ba, bb, bc, bd, bx, by = world[slot["bone"]]
        quads.append((slot["name"], att.get("path", name),
                      (ba * ra + bb * rc, ba * rb + bb * rd,
                       bc * ra + bd * rc, bc * rb + bd * rd,
                       ba * ox + bb * oy + bx, bc * ox + bd * oy + by),
                      color, (w, h)))
    return quads


def bounds(quads):
    """Axis-aligned (x, y, width, height) around the regions' corners."""
    xs, ys = [], []
    for _, _, (a, b, c, d, tx, ty), _, (w, h) in quads:
        for u, v in ((0, 0), (w, 0), (0, h), (w, h)):
            xs.append(a * u + b * v + tx)
            ys.append(c * u + d * v + ty)
    if not xs:
        return (0.0, 0.0, 0.0, 0.0)
    return (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))


def setup_bounds(data, skin="default"):
    world, slots = pose(data)
    return bounds(region_quads(data, skin, world, slots))
