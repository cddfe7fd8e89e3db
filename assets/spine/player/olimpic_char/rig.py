#!/usr/bin/env python3
"""Writes the athlete's skeleton (Spine JSON, 3.x export format).

    python3 rig.py OUT.json

The rig: a root on the ground under the feet, the hip above it (jumps and
falls move the hip), the lean bone "body_controller" at the hip carrying the
whole upper body, and two arms and two legs. Every slot the outfits change
is here with every attachment name the outfits use; each region attachment
is placed from where its picture was drawn (regions/*.svg, written by
outfits.py), so the pictures and the rig cannot drift apart. The motions are
in moves.py.

Rotations are Spine's: degrees, counter-clockwise positive, y up. The athlete
faces +x, so a negative rotation of "body_controller" leans it forward.
"""
import sys
sys.dont_write_bytecode = True  # keep the asset folder free of caches

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import items  # noqa: E402
import body as build  # noqa: E402
from draw import read_placement  # noqa: E402

REGIONS = os.path.join(HERE, "regions")


def world(p):
    """Sheet point (y down) to skeleton space (y up)."""
    return (p[0], -p[1])


def _dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


HIP_Y = -build.HIP[1]

# name, parent, world start (sheet frame), local rotation, length
# Local positions are worked out from the joints of body.py.
BONES = [
    ("root", None, (0, 0), 0, 0),
    ("hip", "root", build.HIP, 0, 0),
    ("body_controller", "hip", build.HIP, 0, 0),
    ("torso", "body_controller", build.HIP, 90, _dist(build.HIP, build.NECK)),
    ("head", "torso", build.NECK, 0, 110),
    ("eyes", "head", build.EYES, 0, 0),
    ("arm_R", "torso", build.SHOULDER, -180, _dist(build.SHOULDER, build.ELBOW)),
    ("forearm_R", "arm_R", build.ELBOW, 0, _dist(build.ELBOW, build.WRIST)),
    ("javelin", "forearm_R", build.FIST, 100, 0),
    ("arm_L", "torso", build.SHOULDER, -180, _dist(build.SHOULDER, build.ELBOW)),
    ("forearm_L", "arm_L", build.ELBOW, 0, _dist(build.ELBOW, build.WRIST)),
    ("thigh_R", "hip", build.HIP, -90, _dist(build.HIP, build.KNEE)),
    ("shin_R", "thigh_R", build.KNEE, 0, _dist(build.KNEE, build.ANKLE)),
    ("thigh_L", "hip", build.HIP, -90, _dist(build.HIP, build.KNEE)),
    ("shin_L", "thigh_L", build.KNEE, 0, _dist(build.KNEE, build.ANKLE)),
]

# Draw order, back to front: far arm (holding the javelin), far leg, torso,
# near leg, pelvis garments over the tops of the legs, head, near arm.
SLOTS = [
    ("N_hand_R", "arm_R"), ("hand_R", "arm_R"),
    (items.JAVELIN_SLOT, "javelin"),
    ("N_palm_R", "forearm_R"), ("palm_R", "forearm_R"),
    ("N_leg_R", "thigh_R"), ("leg_R", "thigh_R"),
    ("N_foot_R", "shin_R"), ("foot_R", "shin_R"),
    ("N_body", "torso"), ("body", "torso"),
    ("N_leg_L", "thigh_L"), ("leg_L", "thigh_L"),
    ("N_foot_L", "shin_L"), ("foot_L", "shin_L"),
    ("bot", "hip"), ("bot_acc", "hip"), ("cosmo_body_bot", "hip"),
    ("N_head", "head"), ("head_ac", "head"), ("eye_R", "eyes"), ("eye_L", "eyes"),
    ("N_hand_L", "arm_L"), ("hand_L", "arm_L"),
    ("N_palm_L", "forearm_L"), ("palm_L", "forearm_L"),
]

# A picture drawn for one slot and worn in another (the data asks a far
# forearm to show the far upper-arm sleeve): the slot it was drawn for.
DRAWN_FOR = {("palm_R", "assets/cosmo/hand_R"): "hand_R"}

SETUP_ITEMS = (1000, 2000, 3000)   # the standard kit


def bone_table():
    """Spine bone entries with local transforms, and each bone's setup world
    transform (x, y, rotation)."""
    out, worlds = [], {}
    for name, parent, start, rot, length in BONES:
        wx, wy = world(start)
        entry = {"name": name}
        if parent is None:
            worlds[name] = (wx, wy, rot)
        else:
            entry["parent"] = parent
            px, py, prot = worlds[parent]
            a = math.radians(prot)
            dx, dy = wx - px, wy - py
            lx = dx * math.cos(a) + dy * math.sin(a)
            ly = -dx * math.sin(a) + dy * math.cos(a)
            if abs(lx) > 1e-6:
                entry["x"] = round(lx, 2)
            if abs(ly) > 1e-6:
                entry["y"] = round(ly, 2)
            worlds[name] = (wx, wy, prot + rot)
        if rot:
            entry["rotation"] = rot
        if length:
            entry["length"] = round(length, 2)
        out.append(entry)
    return out, worlds


def region_file(name):
    return os.path.join(REGIONS, name + ".svg")


def placement(region, bone_world, stretch=None):
    """Region attachment fields that put the picture back where it was
    drawn, seen from a bone in its setup pose. The empty pictures sit on
    their bone, so that they never widen the athlete's bounds."""
    if region in (items.OFF, items.JAVELIN_OFF):
        return {"x": 0, "y": 0, "width": 2, "height": 2}
    with open(region_file(region)) as f:
        w, h, x0, y0 = read_placement(f.read())
    cx, cy = world((x0 + w / 2.0, y0 + h / 2.0))
    bx, by, brot = bone_world
    a = math.radians(brot)
    dx, dy = cx - bx, cy - by
    att = {"x": round(dx * math.cos(a) + dy * math.sin(a), 2),
           "y": round(-dx * math.sin(a) + dy * math.cos(a), 2),
           "rotation": round(-brot, 2) % 360,
           "width": w, "height": h}
    if stretch:
        att.update(stretch)
    return att


def moved_placement(slot, region, worlds, slot_bone):
    """A picture drawn for another slot, worn on this slot's bone: it keeps
    its offset from the joint and is stretched along the bone (the limbs hang
    straight down in the setup pose, so the bone's x runs along the
    picture's height) to reach the end of the fist."""
    home = DRAWN_FOR[(slot, region)]
    att = placement(region, worlds[dict(SLOTS)[home]])
    start = att["x"] - att["height"] / 2.0
    reach = -build.ELBOW[1] - (-build.FIST[1] - 11) + 3   # elbow to fist bottom
    length = reach - start
    att["scaleY"] = round(length / att["height"], 3)
    att["x"] = round(start + length / 2.0, 2)
    return att


def skins_table(worlds):
    slot_bone = dict(SLOTS)
    default = {}
    for slot, names in sorted(items.attachments_by_slot().items()):
        entries = {}
        for name in sorted(names):
            if (slot, name) in DRAWN_FOR:
                entries[name] = moved_placement(slot, name, worlds, slot_bone[slot])
            else:
                entries[name] = placement(name, worlds[slot_bone[slot]])
        default[slot] = entries
    jb = worlds[slot_bone[items.JAVELIN_SLOT]]
    default[items.JAVELIN_SLOT] = {
        items.JAVELIN_ON: placement(items.JAVELIN_ON, jb),
        items.JAVELIN_OFF: placement(items.JAVELIN_OFF, jb),
    }
    skins = {"default": default}
    for skin in items.SKINS:
        entries = {}
        for slot in items.BARE_SLOTS:
            path = slot if skin == "normal" else "skins/%s/%s" % (skin, slot)
            att = placement(path, worlds[slot_bone[slot]])
            att["path"] = path
            entries[slot] = {slot: att}
        skins[skin] = entries
    return skins


def slots_table():
    setup = {items.JAVELIN_SLOT: items.JAVELIN_OFF}
    for item in SETUP_ITEMS:
        setup.update(items.slot_settings(item)[1])
    out = []
    for name, bone in SLOTS:
        entry = {"name": name, "bone": bone}
        if setup.get(name):
            entry["attachment"] = setup[name]
        out.append(entry)
    return out


def setup_size(data):
    """Width and height of the pictures of the setup pose."""
    import pose
    skel = pose.Skeleton(data)
    pts = pose.world_points(skel)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return round(max(xs) - min(xs), 2), round(max(ys) - min(ys), 2)


def skeleton_json():
    import moves
    bones, worlds = bone_table()
    anims, events = moves.animations()
    data = {
        "skeleton": {"spine": "3.7.94", "images": "./regions/"},
        "bones": bones,
        "slots": slots_table(),
        "skins": skins_table(worlds),
        "events": {name: {} for name in events},
        "animations": anims,
    }
    data["skeleton"]["width"], data["skeleton"]["height"] = setup_size(data)
    return data


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: rig.py OUT.json\n")
        return 2
    data = skeleton_json()
    tmp = argv[1] + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
    os.replace(tmp, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
