#!/usr/bin/env python3
"""Contact sheets of the athlete, for looking at the rig and the outfits
without the game:

    python3 preview.py moves OUT.png [ANIM ...]   # each animation at 6 times
    python3 preview.py outfits OUT.png            # every outfit, standing
    python3 preview.py heads OUT.png              # every head item
    python3 preview.py contact OUT.png            # every animation at its midpoint,
                                                  # in three outfits
    python3 preview.py pose OUT.png ANIM TIME [HEAD TORSO LEGS]

Needs rsvg-convert. The sheet is drawn by pose.py from the same JSON that
rig.py writes, with the region pictures of regions/.
"""
import sys
sys.dont_write_bytecode = True

import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import items  # noqa: E402
import pose  # noqa: E402
import rig  # noqa: E402

CELL_W, CELL_H = 260, 250
SCALE = 0.55
BASE = 215   # ground line inside a cell


def dress(skel, outfit):
    skel.skin = "normal"
    for item in outfit:
        skin, settings = items.slot_settings(item)
        skel.wear(settings)
        if 1000 <= item < 2000:
            skel.skin = skin


def cell(skel, col, row, label, ground=True):
    x0, y0 = col * CELL_W, row * CELL_H
    ox, oy = x0 + CELL_W * 0.4, y0 + BASE
    out = ['<rect x="%d" y="%d" width="%d" height="%d" fill="#eef3f7" stroke="#c9d3dc"/>'
           % (x0, y0, CELL_W, CELL_H)]
    if ground:
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#8fa3b3" stroke-width="2"/>'
                   % (x0 + 4, oy, x0 + CELL_W - 4, oy))
    out.append(pose.svg_group(skel, SCALE, ox, oy))
    out.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="11" fill="#333">%s</text>'
               % (x0 + 6, y0 + CELL_H - 8, label))
    return "\n".join(out)


def render(cells, cols, out_png):
    rows = (len(cells) + cols - 1) // cols
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
           % (cols * CELL_W, rows * CELL_H),
           '<rect width="100%" height="100%" fill="#ffffff"/>']
    svg.extend(cells)
    svg.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("\n".join(svg))
        name = f.name
    try:
        subprocess.run(["rsvg-convert", name, "-o", out_png], check=True)
    finally:
        os.unlink(name)


def moves_sheet(data, out_png, names, outfit=(1000, 2000, 3000), samples=6):
    cells = []
    for r, name in enumerate(names):
        anim = data["animations"][name]
        length = pose.animation_length(anim)
        for c in range(samples):
            t = length * c / (samples - 1) if samples > 1 else 0.0
            skel = pose.Skeleton(data)
            dress(skel, outfit)
            if name.startswith("08_") or name == "05_fall_javelin":
                skel.wear({items.JAVELIN_SLOT: items.JAVELIN_ON})
            skel.apply(name, t)
            cells.append(cell(skel, c, r, "%s %.2f" % (name, t)))
    render(cells, samples, out_png)


CONTACT_OUTFITS = [(1000, 2000, 3000), (1003, 2003, 3003), (1007, 2007, 3007)]


def contact_sheet(data, out_png, cols=10):
    """The whole rig at a glance: each animation half-way through, in three
    outfits, one block of rows per outfit."""
    global CELL_W, CELL_H, SCALE, BASE
    CELL_W, CELL_H, SCALE, BASE = 200, 190, 0.4, 160
    names = items.ANIMATIONS + [items.SHARE_POSE]
    rows = (len(names) + cols - 1) // cols
    cells = []
    for block, outfit in enumerate(CONTACT_OUTFITS):
        for i, name in enumerate(names):
            skel = pose.Skeleton(data)
            dress(skel, outfit)
            if name.startswith("08_"):
                skel.wear({items.JAVELIN_SLOT: items.JAVELIN_ON})
            skel.apply(name, pose.animation_length(data["animations"][name]) / 2)
            cells.append(cell(skel, i % cols, block * rows + i // cols, name))
    render(cells, cols, out_png)


def outfits_sheet(data, out_png):
    cells = []
    stems = sorted(items.TORSO)
    for i, torso in enumerate(stems):
        k = torso - 2000
        outfit = (1000 + k, torso, 3000 + k)
        skel = pose.Skeleton(data)
        dress(skel, outfit)
        if "00_idle_default" in data["animations"]:
            skel.apply("00_idle_default", 0.0)
        cells.append(cell(skel, i % 5, i // 5, items.PICTURE_STEMS[k]))
    render(cells, 5, out_png)


def heads_sheet(data, out_png):
    cells = []
    for i, head in enumerate(sorted(items.HEAD)):
        skel = pose.Skeleton(data)
        dress(skel, (head,))
        cells.append(cell(skel, i % 7, i // 7, "%d %s" % (head, items.PICTURE_STEMS[head % 1000])))
    render(cells, 7, out_png)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    data = rig.skeleton_json()
    mode, out = argv[1], argv[2]
    if mode == "moves":
        names = argv[3:] or items.ANIMATIONS + [items.SHARE_POSE]
        moves_sheet(data, out, names)
    elif mode == "contact":
        contact_sheet(data, out)
    elif mode == "outfits":
        outfits_sheet(data, out)
    elif mode == "heads":
        heads_sheet(data, out)
    elif mode == "pose":
        skel = pose.Skeleton(data)
        dress(skel, [int(v) for v in argv[5:8]] or (1000, 2000, 3000))
        skel.apply(argv[3], float(argv[4]))
        render([cell(skel, 0, 0, "%s %s" % (argv[3], argv[4]))], 1, out)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
