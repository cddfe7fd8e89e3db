"""Shop item icons (shopitems/head|shirt|pants/NAME.svg, 200 x 200): each
item's pieces as the athlete wears them, from the very pictures of its
skeleton regions, posed a little apart so that the piece reads at a glance."""
import math

import items
import outfits
from draw import INK, LINE

SIZE = 200
MARGIN = 12

# Limbs swung apart about their joints (degrees, clockwise on screen) so the
# shirt or the pair of legs is not hidden behind the near limb.
ARM_SWING = {"R": -34, "L": 30}
# A shirt is shown without the bare arms, which would hide it.
BARE_ARMS = ("N_hand_R", "N_palm_R", "N_hand_L", "N_palm_L")
LEG_SWING = {"R": 14, "L": -16}


def _turned_box(box, angle, pivot):
    if not angle:
        return box
    a = math.radians(angle)
    xs, ys = [], []
    for x in (box[0], box[2]):
        for y in (box[1], box[3]):
            dx, dy = x - pivot[0], y - pivot[1]
            xs.append(pivot[0] + dx * math.cos(a) - dy * math.sin(a))
            ys.append(pivot[1] + dx * math.sin(a) + dy * math.cos(a))
    return (min(xs), min(ys), max(xs), max(ys))


def _pieces(item):
    """(picture, angle, pivot) in draw order for one item."""
    import body as b
    import rig
    skin, settings = items.slot_settings(item)
    slots = [s for s, _ in rig.SLOTS if s in settings]
    pieces = []
    for slot in slots:
        name = settings[slot]
        if name == items.OFF or slot in BARE_ARMS:
            continue
        if name in items.BARE_SLOTS and skin != "normal":
            name = "skins/%s/%s" % (skin, name)
        pic = outfits.region_picture(name, slot)
        angle, pivot = 0, (0, 0)
        side = slot[-1]
        if slot.endswith(("hand_R", "hand_L", "palm_R", "palm_L")):
            angle, pivot = ARM_SWING[side], b.SHOULDER
        elif slot.endswith(("leg_R", "leg_L", "foot_R", "foot_L")):
            angle, pivot = LEG_SWING[side], b.HIP
        pieces.append((pic, angle, pivot))
    return pieces


def icon_svg(item):
    pieces = _pieces(item)
    box = None
    for pic, angle, pivot in pieces:
        if pic.box is None:
            continue
        bb = _turned_box(pic.box, angle, pivot)
        box = bb if box is None else (min(box[0], bb[0]), min(box[1], bb[1]),
                                      max(box[2], bb[2]), max(box[3], bb[3]))
    w, h = box[2] - box[0], box[3] - box[1]
    s = (SIZE - 2 * MARGIN) / max(w, h)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (SIZE, SIZE, SIZE, SIZE),
           '<g transform="translate(%d %d) scale(%.3f) translate(%.1f %.1f)" stroke="%s" '
           'stroke-width="%d" stroke-linejoin="round" stroke-linecap="round">'
           % (SIZE // 2, SIZE // 2, s, -cx, -cy, INK, LINE)]
    for pic, angle, pivot in pieces:
        if not pic.parts:
            continue
        if angle:
            out.append('<g transform="rotate(%d %d %d)">' % (angle, pivot[0], pivot[1]))
        out.extend(pic.parts)
        if angle:
            out.append("</g>")
    out.append("</g>\n</svg>\n")
    return "\n".join(out)


def write_all(root, write):
    """Writes the icon of every item; returns how many."""
    import os
    n = 0
    for item in items.all_items():
        write(os.path.join(root, items.picture_name(item) + ".svg"), icon_svg(item))
        n += 1
    return n
