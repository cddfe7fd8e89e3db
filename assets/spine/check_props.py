#!/usr/bin/env python3
"""Checks the five prop skeletons and draws them for a look.

    check_props.py [NAME...]       build every prop rig (or the named ones,
                                   e.g. bag/bag) and check it
    check_props.py --preview DIR   also draw each animation of each skin as a
                                   strip of poses, DIR/<name>.png

A rig passes when its JSON is whole (bones before their children, slots on
known bones, every attachment a region whose SVG exists at the attachment's
size, every timeline on a known bone or slot with keys in time order), when it
has the animations, skins and events the game asks for (an event inside the
animation that fires it), when no region picture is left unused, when its
pictures follow the source rules (no bitmaps, no outside references, letters
only in DejaVu Sans) and when its README names every animation and event.
Exits 1 with one line per fault.
"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import props_pose  # noqa: E402
from props_rig import svg_size  # noqa: E402

# What the game plays, listens for and selects on each prop.
PROPS = {
    "hardle/hardle": {"animations": ["fall", "not_perfect"], "skins": [], "events": {}},
    "javelin/javelin": {"animations": ["in_the_ground", "ground_hit", "ground_hit1"],
                        "skins": [], "events": {}},
    "confeti/confeti": {"animations": ["bum"], "skins": [], "events": {}},
    "bag/bag": {"animations": ["idle", "open"], "skins": ["1", "2", "3"],
                "events": {"drop": "open"}},
    "gift/gift": {"animations": ["idle", "open"], "skins": ["1", "2", "3"],
                  "events": {"splash": "open"}},
}
TIMELINES = {"bones": {"rotate", "translate", "scale", "shear"},
             "slots": {"color", "attachment"}}
PREVIEW_SPAN = 2.5  # seconds of an animation the strip shows at most


def build(folder, out_dir):
    out = Path(out_dir) / (folder.name + ".json")
    subprocess.run([sys.executable, str(folder / "rig.py"), str(out)], check=True)
    return json.loads(out.read_text(encoding="utf-8"))


def check_svg(path, faults):
    text = path.read_text(encoding="utf-8")
    w, h = svg_size(path)
    box = re.search(r'viewBox="([-\d.\s]+)"', text)
    if not box or [float(v) for v in box.group(1).split()][2:] != [w, h]:
        faults.append(f"{path}: viewBox does not match width and height")
    if re.search(r"<image\b", text) or re.search(r'href="(?!#)', text):
        faults.append(f"{path}: embedded bitmap or outside reference")
    for font in re.findall(r"<text\b[^>]*", text):
        if "DejaVu Sans" not in font:
            faults.append(f"{path}: text in a font other than DejaVu Sans")


def check_structure(name, data, folder, faults):
    bones = set()
    for bone in data["bones"]:
        if bone.get("parent") is None and bones:
            faults.append(f"{name}: bone {bone['name']} has no parent")
        if bone.get("parent") is not None and bone["parent"] not in bones:
            faults.append(f"{name}: bone {bone['name']} comes before its parent")
        bones.add(bone["name"])
    slots = {}
    for slot in data["slots"]:
        if slot["bone"] not in bones:
            faults.append(f"{name}: slot {slot['name']} on unknown bone {slot['bone']}")
        slots[slot["name"]] = slot
    used = set()
    attachments = {s: set() for s in slots}
    for skin, entries in data["skins"].items():
        for slot, named in entries.items():
            if slot not in slots:
                faults.append(f"{name}: skin {skin} fills unknown slot {slot}")
                continue
            for att_name, att in named.items():
                attachments[slot].add(att_name)
                region = att.get("path", att_name)
                svg = folder / "regions" / f"{region}.svg"
                used.add(svg)
                if not svg.exists():
                    faults.append(f"{name}: region {region} has no picture {svg}")
                elif svg_size(svg) != (att["width"], att["height"]):
                    faults.append(f"{name}: region {region} is not the size of its picture")
    for slot in slots.values():
        setup = slot.get("attachment")
        if setup and not any(setup in data["skins"][s].get(slot["name"], {}) for s in data["skins"]):
            faults.append(f"{name}: slot {slot['name']} starts with missing attachment {setup}")
    for svg in sorted((folder / "regions").rglob("*.svg")):
        check_svg(svg, faults)
        if svg not in used:
            faults.append(f"{name}: picture {svg} is used by no attachment")
    for anim_name, anim in data["animations"].items():
        for kind, owners in (("bones", bones), ("slots", set(slots))):
            for owner, timelines in anim.get(kind, {}).items():
                if owner not in owners:
                    faults.append(f"{name}/{anim_name}: timeline on unknown {kind[:-1]} {owner}")
                for tl, keys in timelines.items():
                    times = [k.get("time", 0) for k in keys]
                    if tl not in TIMELINES[kind] or times != sorted(set(times)):
                        faults.append(f"{name}/{anim_name}: {owner} {tl} keys out of order or unknown")
                    if tl == "rotate" and any(abs(b.get("angle", 0) - a.get("angle", 0)) >= 180
                                              for a, b in zip(keys, keys[1:])):
                        faults.append(f"{name}/{anim_name}: {owner} turns 180 degrees or more "
                                      "between two keys (it would turn the short way)")
                    if tl == "attachment":
                        for k in keys:
                            if k["name"] is not None and k["name"] not in attachments.get(owner, ()):
                                faults.append(f"{name}/{anim_name}: {owner} shows unknown {k['name']}")
        for event in anim.get("events", []):
            if event["name"] not in data.get("events", {}):
                faults.append(f"{name}/{anim_name}: undeclared event {event['name']}")


def check_names(name, data, folder, faults):
    wanted = PROPS[name]
    for anim in wanted["animations"]:
        if anim not in data["animations"]:
            faults.append(f"{name}: animation {anim} missing")
    for skin in wanted["skins"]:
        if skin not in data["skins"]:
            faults.append(f"{name}: skin {skin} missing")
    for event, anim in wanted["events"].items():
        inside = data["animations"].get(anim, {}).get("events", [])
        length = props_pose.duration(data["animations"].get(anim, {}))
        if not any(e["name"] == event and 0 < e["time"] < length for e in inside):
            faults.append(f"{name}: event {event} does not fire inside {anim}")
    if props_pose.setup_bounds(data)[3] <= 0:
        faults.append(f"{name}: the setup pose is empty")
    readme = folder / "README.md"
    text = readme.read_text(encoding="utf-8") if readme.exists() else ""
    for word in list(data["animations"]) + list(data.get("events", {})):
        if f'"{word}"' not in text:
            faults.append(f"{name}: README.md does not list \"{word}\"")


def embed(svg_path, prefix):
    """The region picture's markup with its ids made unique inside one sheet."""
    text = re.sub(r"<\?xml[^>]*>", "", svg_path.read_text(encoding="utf-8"))
    text = re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', text)
    text = re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", text)
    return re.sub(r'href="#([^"]+)"', rf'href="#{prefix}\1"', text)


def preview(name, data, folder, out_png):
    skins = [s for s in data["skins"] if s != "default"] or ["default"]
    frames = 7
    x0, y0, w0, h0 = props_pose.setup_bounds(data, skins[0])
    cell = max(w0, h0) * 1.8
    rows = [(skin, anim) for skin in skins for anim in data["animations"]]
    parts, count = [], 0
    for row, (skin, anim) in enumerate(rows):
        span = min(props_pose.duration(data["animations"][anim]), PREVIEW_SPAN)
        parts.append(f'<text x="6" y="{row * (cell + 30) + 22}" font-family="DejaVu Sans" '
                     f'font-size="20">{name} skin {skin} "{anim}" 0..{span:.2f} s</text>')
        for f in range(frames):
            t = span * f / (frames - 1)
            ox = f * cell + cell / 2 - (x0 + w0 / 2)
            oy = row * (cell + 30) + 30 + cell / 2 + (y0 + h0 / 2)
            parts.append(f'<rect x="{f * cell}" y="{row * (cell + 30) + 30}" width="{cell}" '
                         f'height="{cell}" fill="#c95959" stroke="#fff"/>')
            world, slots = props_pose.pose(data, anim, t)
            for _, region, (a, b, c, d, tx, ty), color, (w, h) in \
                    props_pose.region_quads(data, skin, world, slots):
                count += 1
                m = (a, -c, -b, d, ox + b * h + tx, oy - d * h - ty)
                parts.append(f'<g transform="matrix({",".join(f"{v:.4f}" for v in m)})" '
                             f'opacity="{color[3]:.3f}">'
                             f'{embed(folder / "regions" / f"{region}.svg", f"r{count}_")}</g>')
    width, height = frames * cell, len(rows) * (cell + 30)
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
             f'viewBox="0 0 {width:.0f} {height:.0f}"><rect width="100%" height="100%" fill="#fff"/>'
             + "".join(parts) + "</svg>")
    svg_file = Path(out_png).with_suffix(".svg")
    svg_file.write_text(sheet, encoding="utf-8")
    subprocess.run(["rsvg-convert", "-w", str(min(1600, int(width))), str(svg_file),
                    "-o", str(out_png)], check=True)


def main(argv):
    preview_dir = Path(argv[argv.index("--preview") + 1]) if "--preview" in argv else None
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in [a for a in argv if a in PROPS] or list(PROPS):
            folder = HERE / name
            data = build(folder, tmp)
            check_structure(name, data, folder, faults)
            check_names(name, data, folder, faults)
            lengths = ", ".join(f"{a} {props_pose.duration(v):.2f} s"
                                for a, v in data["animations"].items())
            print(f"{name}: {len(data['bones'])} bones, {len(data['slots'])} slots, "
                  f"skins {', '.join(data['skins'])}; {lengths}")
            if preview_dir:
                preview_dir.mkdir(parents=True, exist_ok=True)
                preview(name, data, folder, preview_dir / f"{folder.name}.png")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
