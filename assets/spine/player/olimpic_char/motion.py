"""Tools for writing the athlete's animations as key poses.

A pose is a dict of channels in the athlete's own terms, all 0 in the setup
pose (standing straight, arms hanging):

    x, y      hip shift in skeleton units (y up); see "ground" below
    pitch     whole body tipped forward about the hip (degrees)
    lean      upper body leaning forward (on top of the game's own lean)
    nod       head bowed forward
    armR/armL     upper arm swung forward from hanging
    foreR/foreL   elbow bent
    thighR/thighL thigh swung forward
    kneeR/kneeL   knee bent
    blink     eyes' height (1 open, 0.1 shut); omitted means open
    jav       the javelin's direction in the world, degrees above the
              horizon (forward); omitted means it follows the forearm

"R" is the far side, "L" the near side. An animation is a list of (time,
pose) keys, blended "smooth" (through the keys), "ease" (settling on each
key) or "linear", then sampled and written as Spine timelines. With
ground="feet" the y channel is the height of the lowest point of the feet
above the ground and the hip height follows from the legs; ground="body"
does the same with every part of the body (lying, sitting, kneeling).
"""
import math

import body as b
import pose as posing
import rig

CHANNELS = ["x", "y", "pitch", "lean", "nod", "armR", "foreR", "armL", "foreL",
            "thighR", "kneeR", "thighL", "kneeL", "blink", "jav"]
DEFAULTS = {c: 0.0 for c in CHANNELS}
DEFAULTS["blink"] = 1.0
DEFAULTS["jav"] = None
# what is blended between keys: the javelin by its bone's own turn
BLENDED = [c for c in CHANNELS if c != "jav"] + ["javoff"]

# channel -> (bone, sign): Spine rotations are counter-clockwise, so bending
# forward (towards +x) is negative for the body and the knees.
ROTATIONS = {
    "pitch": ("hip", -1), "lean": ("torso", -1), "nod": ("head", -1),
    "armR": ("arm_R", 1), "foreR": ("forearm_R", 1),
    "armL": ("arm_L", 1), "foreL": ("forearm_L", 1),
    "thighR": ("thigh_R", 1), "kneeR": ("shin_R", -1),
    "thighL": ("thigh_L", 1), "kneeL": ("shin_L", -1),
}
JAVELIN_SETUP_ANGLE = 10.0   # world direction of the javelin in the setup pose

FPS = 60.0
TOLERANCE = 0.35             # degrees or units a dropped key may be off by

_BONES, _WORLD = rig.bone_table()


def full(p):
    out = dict(DEFAULTS)
    out.update(p)
    return out


def javelin_offset(p):
    """Javelin bone rotation (from its setup) that points the javelin at the
    pose's "jav" direction, whatever the arm does."""
    if "jav" not in p or p["jav"] is None:
        return 0.0
    chain = -p["pitch"] - p["lean"] + p["armR"] + p["foreR"]
    return p["jav"] - JAVELIN_SETUP_ANGLE - chain


# --- forward kinematics, for ground contact ------------------------------------

CONTACTS = {
    "shin_R": [(-14, 0), (34, 0), (-12, -22), (10, -66)],
    "shin_L": [(-14, 0), (34, 0), (-12, -22), (10, -66)],
    "thigh_R": [(0, -111), (17, -128)],
    "thigh_L": [(0, -111), (17, -128)],
    "torso": [(-28, -200), (31, -200), (-26, -130), (25, -130), (0, -112),
              (-22, -232), (20, -232)],
    "head": [(8, -343), (55, -292), (-39, -292), (26, -241), (-30, -258), (40, -250)],
    "forearm_R": [(0, -102), (10, -113), (-11, -171)],
    "forearm_L": [(0, -102), (10, -113), (-11, -171)],
    "arm_R": [(-13, -222)],
    "arm_L": [(-13, -222)],
}
FEET = ("shin_R", "shin_L")


def _skeleton(p):
    skel = posing.Skeleton({"bones": _BONES, "slots": [], "skins": {}, "animations": {}})
    for ch, (bone, sign) in ROTATIONS.items():
        skel.local[bone][2] += sign * p[ch]
    skel.local["hip"][0] += p["x"]
    skel.local["hip"][1] += p["y"]
    return skel.world()


def _setup_inverse(bone, point):
    """A setup-pose sheet point in the bone's own frame."""
    wx, wy, rot = _WORLD[bone]
    px, py = point[0] - wx, -point[1] - wy
    a = math.radians(rot)
    return (px * math.cos(a) + py * math.sin(a), -px * math.sin(a) + py * math.cos(a))


def contact_points(p, bones=None):
    wt = _skeleton(p)
    out = []
    for bone, pts in CONTACTS.items():
        if bones and bone not in bones:
            continue
        a, b_, c, d, x, y = wt[bone]
        for pt in pts:
            lx, ly = _setup_inverse(bone, pt)
            out.append((a * lx + b_ * ly + x, c * lx + d * ly + y))
    return out


def lowest(p, bones=None):
    return min(y for _, y in contact_points(full(p), bones))


def grounded(p, mode):
    """The pose with its hip height set so that its lowest point (of the
    feet, or of the whole body) is p["y"] above the ground."""
    q = dict(p)
    lift = max(0.0, q["y"])   # blends through the keys must not dip below
    q["y"] = 0.0
    low = lowest(q, FEET if mode == "feet" else None)
    q["y"] = lift - low
    return q


# --- interpolation --------------------------------------------------------------

def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def _channel_at(times, values, t, mode, loop, length):
    n = len(times)
    if t <= times[0] and not loop:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    i = max(k for k in range(n) if times[k] <= t)
    t0, t1 = times[i], times[i + 1]
    v0, v1 = values[i], values[i + 1]
    s = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
    if mode == "linear":
        return v0 + (v1 - v0) * s
    if mode == "ease":
        return v0 + (v1 - v0) * _ease(s)
    # Catmull-Rom through the keys (wrapping round for loops)
    if loop:
        vp = values[i - 1] if i > 0 else values[n - 2]
        tp = times[i - 1] if i > 0 else times[n - 2] - length
        vn = values[i + 2] if i + 2 < n else values[1]
        tn = times[i + 2] if i + 2 < n else times[1] + length
    else:
        vp, tp = (values[i - 1], times[i - 1]) if i > 0 else (v0, t0 - (t1 - t0))
        vn, tn = (values[i + 2], times[i + 2]) if i + 2 < n else (v1, t1 + (t1 - t0))
    m0 = (v1 - vp) / (t1 - tp) * (t1 - t0)
    m1 = (vn - v0) / (tn - t0) * (t1 - t0)
    s2, s3 = s * s, s * s * s
    return ((2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * m0
            + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * m1)


def _simplify(samples):
    """Drops keys that the straight line between their neighbours gives
    back within TOLERANCE (values are tuples)."""
    keep = [samples[0]]
    i = 0
    n = len(samples)
    while i < n - 1:
        j = i + 1
        while j + 1 < n:
            t0, v0 = samples[i]
            t1, v1 = samples[j + 1]
            ok = all(abs(v1[k] - v0[k]) < 170 for k in range(len(v0)))
            for m in range(i + 1, j + 1):
                tm, vm = samples[m]
                s = (tm - t0) / (t1 - t0)
                if any(abs(v0[k] + (v1[k] - v0[k]) * s - vm[k]) > TOLERANCE
                       for k in range(len(v0))):
                    ok = False
                    break
            if not ok:
                break
            j += 1
        keep.append(samples[j])
        i = j
    return keep


def _r(v):
    return round(v, 2)


class Move:
    """One animation: key poses, how to blend them, events."""

    def __init__(self, keys, mode="smooth", loop=False, ground=None, events=(), hold=0.0):
        self.keys = []
        for t, p in keys:
            p = full(p)
            p["javoff"] = javelin_offset(p)
            self.keys.append((t, p))
        self.mode, self.loop, self.ground = mode, loop, ground
        self.events = list(events)
        self.length = self.keys[-1][0] + hold

    def at(self, t):
        times = [k[0] for k in self.keys]
        p = {}
        for ch in BLENDED:
            vals = [k[1][ch] for k in self.keys]
            p[ch] = _channel_at(times, vals, t, self.mode, self.loop, self.keys[-1][0])
        if self.ground:
            p = grounded(p, self.ground)
        return p

    def samples(self):
        n = max(1, int(round(self.length * FPS)))
        return [(self.length * i / n, self.at(min(self.length * i / n, self.keys[-1][0])))
                for i in range(n + 1)]

    def spine(self):
        samples = self.samples()
        bones = {}
        for ch, (bone, sign) in ROTATIONS.items():
            keys = _simplify([(t, (sign * p[ch],)) for t, p in samples])
            bones.setdefault(bone, {})["rotate"] = [{"time": _r(t), "angle": _r(v[0])}
                                                    for t, v in keys]
        keys = _simplify([(t, (p["x"], p["y"])) for t, p in samples])
        bones["hip"]["translate"] = [{"time": _r(t), "x": _r(v[0]), "y": _r(v[1])}
                                     for t, v in keys]
        keys = _simplify([(t, (p["javoff"],)) for t, p in samples])
        bones["javelin"] = {"rotate": [{"time": _r(t), "angle": _r(v[0])} for t, v in keys]}
        keys = _simplify([(t, (p["blink"],)) for t, p in samples])
        if any(abs(v[0] - 1.0) > 1e-3 for _, v in keys):
            bones["eyes"] = {"scale": [{"time": _r(t), "x": 1, "y": _r(v[0])} for t, v in keys]}
        out = {"bones": bones}
        if self.events:
            out["events"] = [{"time": _r(t), "name": n} for t, n in sorted(self.events)]
        return out


def blend(a, b_, t):
    """A pose between two poses (the javelin's direction only when both
    give it)."""
    a, b_ = full(a), full(b_)
    out = {c: a[c] + (b_[c] - a[c]) * t for c in CHANNELS if c != "jav"}
    if a["jav"] is not None and b_["jav"] is not None:
        out["jav"] = a["jav"] + (b_["jav"] - a["jav"]) * t
    return out


def with_(p, **changes):
    q = dict(p)
    q.update(changes)
    return q
