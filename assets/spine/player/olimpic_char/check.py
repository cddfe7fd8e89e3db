#!/usr/bin/env python3
"""Checks the athlete's skeleton against what the game asks of it.

    python3 check.py [SKELETON.json]    # default: what rig.py writes now
    python3 check.py --table            # the README's table of animations

References (bones, slots, attachments, region pictures and their sizes),
the outfits' slot settings and skins, every animation name, the events the
game waits for, and a few things about the motions that the game relies on:
the athlete stands on the ground, the feet clear a hurdle, a fall ends lying
down, loops join up, the javelin is carried over the shoulder tip up and
leaves the hand above the head. Prints one
line per problem; exits 1 if there is any.
"""
import sys
sys.dont_write_bytecode = True

import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import items  # noqa: E402
import motion  # noqa: E402
import pose  # noqa: E402

problems = []


def fail(msg):
    problems.append(msg)


def svg_size(path):
    with open(path) as f:
        text = f.read(400)
    w = re.search(r'width="(\d+)"', text)
    h = re.search(r'height="(\d+)"', text)
    return (int(w.group(1)), int(h.group(1))) if w and h else None


def check_structure(data):
    names = set()
    for b in data["bones"]:
        if b.get("parent") is not None and b["parent"] not in names:
            fail("bone %s: parent %s is not before it" % (b["name"], b["parent"]))
        if b["name"] in names:
            fail("bone %s twice" % b["name"])
        names.add(b["name"])
    if data["bones"][0]["name"] != "root" or "parent" in data["bones"][0]:
        fail("the first bone must be the root")
    slots = set()
    for s in data["slots"]:
        if s["bone"] not in names:
            fail("slot %s on unknown bone %s" % (s["name"], s["bone"]))
        if s["name"] in slots:
            fail("slot %s twice" % s["name"])
        slots.add(s["name"])
        att = s.get("attachment")
        if att and att not in data["skins"]["default"].get(s["name"], {}):
            fail("slot %s: setup attachment %s not in the default skin" % (s["name"], att))
    parent = {b["name"]: b.get("parent") for b in data["bones"]}

    def ancestors(bone):
        out = []
        while parent.get(bone):
            bone = parent[bone]
            out.append(bone)
        return out
    for bone in (items.LEAN_BONE, items.JAVELIN_BONE):
        if bone not in names:
            fail("bone %s missing" % bone)
    for bone in ("torso", "head", "arm_R", "arm_L", items.JAVELIN_BONE):
        if items.LEAN_BONE not in ancestors(bone):
            fail("%s does not lean with %s" % (bone, items.LEAN_BONE))
    for bone in ("thigh_R", "thigh_L"):
        if items.LEAN_BONE in ancestors(bone):
            fail("%s leans with the upper body" % bone)
    return names, slots


def check_skins(data, slots):
    skins = data["skins"]
    used = set()
    for skin, entries in skins.items():
        for slot, atts in entries.items():
            if slot not in slots:
                fail("skin %s: unknown slot %s" % (skin, slot))
            for name, att in atts.items():
                region = att.get("path", name)
                used.add(region)
                path = os.path.join(HERE, "regions", region + ".svg")
                if not os.path.exists(path):
                    fail("skin %s slot %s: no picture regions/%s.svg" % (skin, slot, region))
                    continue
                size = svg_size(path)
                if size != (att["width"], att["height"]):
                    fail("%s: picture is %s, attachment %sx%s" % (region, size, att["width"],
                                                                  att["height"]))
    for skin in items.SKINS:
        if skin not in skins:
            fail("skin %s missing" % skin)
            continue
        for slot in items.BARE_SLOTS:
            if slot not in skins[skin].get(slot, {}):
                fail("skin %s: no bare part %s" % (skin, slot))
    default = skins["default"]
    for slot, names in items.attachments_by_slot().items():
        for name in names:
            if name not in default.get(slot, {}):
                fail("slot %s: attachment %s missing" % (slot, name))
    for name in (items.JAVELIN_ON, items.JAVELIN_OFF):
        if name not in default.get(items.JAVELIN_SLOT, {}):
            fail("slot %s: attachment %s missing" % (items.JAVELIN_SLOT, name))
    for empty in (items.OFF, items.JAVELIN_OFF):
        text = open(os.path.join(HERE, "regions", empty + ".svg")).read()
        if "<path" in text or "<circle" in text or "<rect" in text or "<polygon" in text:
            fail("%s is not empty" % empty)
    on_disk = set()
    for root, _, files in os.walk(os.path.join(HERE, "regions")):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), os.path.join(HERE, "regions"))
            on_disk.add(rel[:-4])
    for extra in sorted(on_disk - used):
        fail("regions/%s.svg is used by no attachment" % extra)


def check_animations(data, bones, slots):
    anims = data["animations"]
    declared = set(data.get("events", {}))
    for name in items.ANIMATIONS + [items.SHARE_POSE]:
        if name not in anims:
            fail("animation %s missing" % name)
    for name, anim in anims.items():
        length = pose.animation_length(anim)
        if length <= 0:
            fail("%s: no length" % name)
        for bone, tls in anim.get("bones", {}).items():
            if bone not in bones:
                fail("%s: unknown bone %s" % (name, bone))
            for kind, keys in tls.items():
                times = [k["time"] for k in keys]
                if times != sorted(times):
                    fail("%s: %s %s keys out of order" % (name, bone, kind))
                if kind == "rotate":
                    for a, b in zip(keys, keys[1:]):
                        if abs(b["angle"] - a["angle"]) >= 180:
                            fail("%s: %s turns %d degrees between two keys"
                                 % (name, bone, b["angle"] - a["angle"]))
        for slot in anim.get("slots", {}):
            if slot not in slots:
                fail("%s: unknown slot %s" % (name, slot))
        for ev in anim.get("events", []):
            if ev["name"] not in declared:
                fail("%s: event %s is not declared" % (name, ev["name"]))
    for name, wanted in items.REQUIRED_EVENTS.items():
        keyed = [e for e in anims.get(name, {}).get("events", [])]
        for ev in wanted:
            if ev not in [e["name"] for e in keyed]:
                fail("%s: event %s not keyed" % (name, ev))
    for name in items.FALLS:
        anim = anims.get(name, {})
        stops = [e["time"] for e in anim.get("events", []) if e["name"] == "stop"]
        if stops and stops[0] < 0.75 * pose.animation_length(anim):
            fail("%s: stop at %.2f is not near the end" % (name, stops[0]))


# --- what the motions must do -----------------------------------------------------

def body_points(skel):
    """The body's outline points (motion.CONTACTS) in the posed skeleton."""
    wt = skel.world()
    out = {}
    for bone, pts in motion.CONTACTS.items():
        a, b, c, d, x, y = wt[bone]
        out[bone] = []
        for pt in pts:
            lx, ly = motion._setup_inverse(bone, pt)
            out[bone].append((a * lx + b * ly + x, c * lx + d * ly + y))
    return out


def posed(data, name, t):
    skel = pose.Skeleton(data)
    if name:
        skel.apply(name, t)
    return skel


def lowest(data, name, t, bones=None):
    pts = body_points(posed(data, name, t))
    return min(y for bone, ps in pts.items() if not bones or bone in bones for _, y in ps)


def highest(data, name, t):
    return max(y for ps in body_points(posed(data, name, t)).values() for _, y in ps)


# The head's centre in the head bone's frame (along the bone, across it).
HEAD_CENTRE = (60.0, -8.0)
# The javelin picture lies along its bone turned back by the bone's setup direction.
JAVELIN_PICTURE_TURN = -10.0


def carry_problem(world):
    """What is wrong with how the hand carries the javelin in this pose, or None:
    over the shoulder, tip up, the fist behind the head, the shaft over it."""
    a, b, c, d, fx, fy = world[items.JAVELIN_BONE]
    angle = math.degrees(math.atan2(c, a)) + JAVELIN_PICTURE_TURN
    ha, hb, hc, hd, hx, hy = world["head"]
    cx = ha * HEAD_CENTRE[0] + hb * HEAD_CENTRE[1] + hx
    cy = hc * HEAD_CENTRE[0] + hd * HEAD_CENTRE[1] + hy
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    over_head = -(ux * (cy - fy) - uy * (cx - fx))   # the head centre's distance below the shaft
    if not 25 <= angle <= 60:
        return "the javelin points %.0f degrees above the horizon, not tip up" % angle
    if fy < world["arm_R"][5] + 60:
        return "the fist is not above the shoulder"
    if fx > cx - 45:
        return "the fist is not behind the head"
    if over_head < 45:
        return "the shaft passes through the head"
    return None


def check_motions(data):
    anims = data["animations"]
    low = lowest(data, None, 0)
    top = highest(data, None, 0)
    if abs(low) > 1.5:
        fail("setup pose: feet at %.1f, not on the ground" % low)
    if not 300 <= top <= 400:
        fail("setup pose: %.0f tall" % top)
    for name, anim in anims.items():
        length = pose.animation_length(anim)
        for i in range(21):
            t = length * i / 20
            y = lowest(data, name, t)
            if y < -3:
                fail("%s at %.2f: %.1f below the ground" % (name, t, -y))
                break
    import moves
    for name, make in moves.MOVES.items():
        move = make()
        if move.loop:
            a = posed(data, name, 0).world()
            b = posed(data, name, move.length - 1e-6).world()
            gap = max(abs(a[k][i] - b[k][i]) for k in a for i in (4, 5))
            if gap > 2.0:
                fail("%s loops with a jump of %.1f" % (name, gap))
    for name in ("03_run", "08_run_javelin"):
        length = pose.animation_length(anims[name])
        lows = [lowest(data, name, length * i / 16, motion.FEET) for i in range(16)]
        if min(lows) > 2 or max(lows) > 12:
            fail("%s: feet between %.1f and %.1f above the ground" % (name, min(lows), max(lows)))
    fly = anims["06_fly_over_hurdle"]
    mid = pose.animation_length(fly) / 2
    if lowest(data, "06_fly_over_hurdle", mid, motion.FEET) < 60:
        fail("06_fly_over_hurdle: the feet do not clear a hurdle")
    for name in items.FALLS:
        end = pose.animation_length(anims[name])
        if highest(data, name, end) > 130 or lowest(data, name, end) > 3:
            fail("%s: does not end lying on the ground" % name)
    throw = anims["08_run_javelin_throw"]
    at = [e["time"] for e in throw.get("events", []) if e["name"] == "jevelin_throw"]
    if at:
        wt = posed(data, "08_run_javelin_throw", at[0]).world()
        if wt[items.JAVELIN_BONE][5] < 240:
            fail("08_run_javelin_throw: the javelin leaves the hand below the shoulders")
    for name in ("08_run_javelin",):
        length = pose.animation_length(anims[name])
        for i in range(16):
            problem = carry_problem(posed(data, name, length * i / 16).world())
            if problem:
                fail("%s at %.2f s: %s" % (name, length * i / 16, problem))
                break
    for name, want in (("06_jup_over_hurdle", 0.35), ("06_fly_over_hurdle", 0.4),
                       ("06_land_over_hurdle", 0.25)):
        got = pose.animation_length(anims[name])
        if abs(got - want) > 0.02:
            fail("%s lasts %.2f s, not %.2f s" % (name, got, want))


def check_shop_pictures():
    root = os.path.normpath(os.path.join(HERE, "..", "..", "..", "pictures"))
    for item in items.all_items():
        path = os.path.join(root, items.picture_name(item) + ".svg")
        if not os.path.exists(path):
            fail("shop picture %s missing" % items.picture_name(item))
        elif svg_size(path) != (200, 200):
            fail("shop picture %s is not 200 x 200" % items.picture_name(item))


def animation_table():
    """Markdown rows: name, length, loop, events with their times."""
    import moves
    rows = ["| animation | length (s) | made to loop | events |", "|---|---|---|---|"]
    for name, length, loop, events in moves.describe():
        ev = ", ".join('"%s" at %.2f s' % (n, t) for t, n in events) or "—"
        rows.append("| `%s` | %.2f | %s | %s |" % (name, length, "yes" if loop else "no", ev))
    return "\n".join(rows) + "\n"


def check_readme():
    with open(os.path.join(HERE, "README.md")) as f:
        text = f.read()
    if animation_table() not in text:
        fail("README.md: the table of animations is out of date (python3 check.py --table)")


def main(argv):
    if argv[1:] == ["--table"]:
        sys.stdout.write(animation_table())
        return 0
    if len(argv) > 1:
        with open(argv[1]) as f:
            data = json.load(f)
    else:
        import rig
        data = json.loads(json.dumps(rig.skeleton_json()))
    bones, slots = check_structure(data)
    check_skins(data, slots)
    check_animations(data, bones, slots)
    check_motions(data)
    check_shop_pictures()
    check_readme()
    for p in problems:
        print(p)
    print("%d problems; %d animations, %d skins, %d slots" % (
        len(problems), len(data["animations"]), len(data["skins"]), len(data["slots"])))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
