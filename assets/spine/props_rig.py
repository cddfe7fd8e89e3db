"""Building blocks of the prop rigs (hurdle, javelin, confetti, bag, gift).

A rig.py describes its skeleton with a Rig: bones, slots, region attachments
whose sizes come from the SVGs in its regions/ folder (so the JSON and the
pictures can never disagree), skins, events and animations keyed on bones.
Rig.write() stores Spine JSON (3.x export form) with the setup-pose bounds.
"""
import json
import re
from pathlib import Path

import props_pose

# Bezier handles of a key's way to the next key (time and value fractions).
EASE_IN = [0.5, 0.0, 0.9, 0.6]
EASE_OUT = [0.1, 0.4, 0.5, 1.0]
EASE_IN_OUT = [0.45, 0.0, 0.55, 1.0]
STEPPED = "stepped"

SVG_SIZE = re.compile(r'<svg\b[^>]*?\bwidth="([\d.]+)(?:px)?"[^>]*?\bheight="([\d.]+)(?:px)?"', re.S)


def svg_size(path):
    """Width and height in px of an SVG's root element."""
    match = SVG_SIZE.search(Path(path).read_text(encoding="utf-8"))
    if not match:
        raise SystemExit(f"{path}: the svg element carries no width and height in px")
    return float(match.group(1)), float(match.group(2))


def key(time, curve=None, **values):
    entry = {"time": round(time, 4)}
    entry.update({k: round(v, 3) if isinstance(v, float) else v for k, v in values.items()})
    if curve is not None:
        entry["curve"] = curve
    return entry


class Animation:
    """One animation's timelines; keys are (time, value..., [curve]) tuples."""

    def __init__(self):
        self.bones, self.slots, self.events = {}, {}, []

    def _bone(self, bone, kind, keys):
        self.bones.setdefault(bone, {})[kind] = keys
        return self

    def rotate(self, bone, *keys):
        return self._bone(bone, "rotate", [key(k[0], *k[2:], angle=k[1]) for k in keys])

    def spin(self, bone, start, end, degrees):
        """A steady turn by any angle: keys at most 90 degrees apart, because a
        rotate timeline turns the short way between two keys."""
        steps = max(1, int(abs(degrees) // 90) + 1)
        return self.rotate(bone, *[(start + (end - start) * i / steps, degrees * i / steps)
                                   for i in range(steps + 1)])

    def translate(self, bone, *keys):
        return self._bone(bone, "translate", [key(k[0], *k[3:], x=k[1], y=k[2]) for k in keys])

    def scale(self, bone, *keys):
        return self._bone(bone, "scale", [key(k[0], *k[3:], x=k[1], y=k[2]) for k in keys])

    def shear(self, bone, *keys):
        return self._bone(bone, "shear", [key(k[0], *k[3:], x=k[1], y=k[2]) for k in keys])

    def color(self, slot, *keys):
        self.slots.setdefault(slot, {})["color"] = [key(k[0], *k[2:], color=k[1]) for k in keys]
        return self

    def attachment(self, slot, *keys):
        self.slots.setdefault(slot, {})["attachment"] = [{"time": t, "name": n} for t, n in keys]
        return self

    def event(self, time, name):
        self.events.append({"time": time, "name": name})
        return self

    def as_json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


class Rig:
    def __init__(self, rig_file):
        self.folder = Path(rig_file).resolve().parent
        self.bones = [{"name": "root"}]
        self.slots, self.skins, self.events, self.animations = [], {"default": {}}, {}, {}

    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, length=0.0):
        entry = {"name": name, "parent": parent}
        for field, value in (("length", length), ("x", x), ("y", y), ("rotation", rotation)):
            if value:
                entry[field] = round(value, 3)
        self.bones.append(entry)
        return name

    def slot(self, name, bone, attachment=None, color=None):
        entry = {"name": name, "bone": bone}
        if attachment:
            entry["attachment"] = attachment
        if color:
            entry["color"] = color
        self.slots.append(entry)
        return name

    def size(self, path):
        return svg_size(self.folder / "regions" / f"{path}.svg")

    def region(self, slot, name, path=None, x=0.0, y=0.0, rotation=0.0, skin="default"):
        """A region attachment of its SVG's size, centred at (x, y) of the slot's bone."""
        width, height = self.size(path or name)
        entry = {"x": round(x, 3), "y": round(y, 3), "width": width, "height": height}
        if rotation:
            entry["rotation"] = rotation
        if path and path != name:
            entry["path"] = path
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = entry

    def event(self, name):
        self.events[name] = {}

    def centre_on_origin(self, bone):
        """Moves a bone so that the setup pose's bounds are centred on the origin.

        The game sets such a skeleton at the centre of its node and takes the
        node's size from the bounds, so the picture has to sit around (0, 0).
        """
        x, y, w, h = props_pose.setup_bounds(self.as_json())
        entry = next(b for b in self.bones if b["name"] == bone)
        entry["x"] = round(entry.get("x", 0) - (x + w / 2), 3)
        entry["y"] = round(entry.get("y", 0) - (y + h / 2), 3)

    def animation(self, name):
        return self.animations.setdefault(name, Animation())

    def as_json(self):
        data = {"skeleton": {"spine": "3.8.99", "images": "./regions/"},
                "bones": self.bones, "slots": self.slots,
                "skins": {name: slots for name, slots in self.skins.items()},
                "animations": {n: a.as_json() for n, a in self.animations.items()}}
        if self.events:
            data["events"] = self.events
        x, y, w, h = props_pose.setup_bounds(data)
        data["skeleton"].update({"x": round(x, 2), "y": round(y, 2),
                                 "width": round(w, 2), "height": round(h, 2)})
        return data

    def write(self, out_path):
        Path(out_path).parent.mkdir(parents=True, exist_ok=True)
        Path(out_path).write_text(json.dumps(self.as_json(), indent=1) + "\n", encoding="utf-8")
