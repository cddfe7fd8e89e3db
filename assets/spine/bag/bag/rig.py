"""The bag of new items: a barrel sports bag in bronze, silver or gold.

Origin at the middle of its bottom, where it stands (the game sets the origin
low on the bag button and scales the skeleton to the button's height). Skins
"1", "2" and "3" are the bronze, silver and gold looks: they change the body
and the zipped top; strap, shadow and light are shared.
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from props_rig import EASE_IN, EASE_IN_OUT, EASE_OUT, STEPPED, Rig  # noqa: E402

LOOKS = {"1": "bronze", "2": "silver", "3": "gold"}
OPEN_AT, DROP_AT, OPEN_LENGTH = 0.66, 0.74, 1.5

rig = Rig(__file__)
rig.bone("shadow")
rig.bone("bag")                                # squash, stretch and hops, about the bottom
rig.bone("body", "bag", y=95)                  # the bag's middle: shakes turn about it
rig.bone("handle", "body", y=92)
rig.bone("flap", "body", x=-125, y=86)         # the zipped top, hinged at its left end
rig.bone("glow", "bag", y=150)

rig.slot("shadow", "shadow", "bag/shadow")
rig.region("shadow", "bag/shadow")
rig.slot("glow", "glow")                       # shown only when the bag opens
rig.region("glow", "bag/glow")
rig.slot("handle", "handle", "bag/handle")
rig.region("handle", "bag/handle", y=42)
rig.slot("body", "body", "body")
rig.slot("mouth", "body")                      # the open top, shown once the flap swings away
rig.region("mouth", "bag/mouth", y=80)
rig.slot("flap", "flap", "flap")
for skin, look in [("default", "bronze")] + list(LOOKS.items()):
    rig.region("body", "body", f"bag/body_{look}", skin=skin)
    rig.region("flap", "flap", f"bag/flap_{look}", x=125, y=14, skin=skin)

# "idle": a hop now and then, as if something inside were wriggling, then a rest.
idle = rig.animation("idle")
idle.scale("bag", (0.0, 1.0, 1.0, EASE_OUT), (0.12, 1.08, 0.92, EASE_OUT), (0.3, 0.95, 1.06, EASE_IN),
           (0.48, 1.07, 0.93, EASE_OUT), (0.62, 1.0, 1.0, EASE_IN_OUT), (1.6, 1.0, 1.0))
idle.translate("bag", (0.0, 0.0, 0.0), (0.12, 0.0, 0.0, EASE_OUT), (0.3, 0.0, 22.0, EASE_IN),
               (0.48, 0.0, 0.0), (1.6, 0.0, 0.0))
idle.scale("shadow", (0.0, 1.0, 1.0), (0.12, 1.0, 1.0, EASE_OUT), (0.3, 0.85, 0.85, EASE_IN),
           (0.48, 1.0, 1.0), (1.6, 1.0, 1.0))
idle.rotate("handle", (0.0, 0.0), (0.3, -6.0, EASE_IN_OUT), (0.62, 5.0, EASE_IN_OUT),
            (0.95, -2.0, EASE_IN_OUT), (1.25, 0.0), (1.6, 0.0))
idle.rotate("flap", (0.0, 0.0), (0.3, 0.0, EASE_OUT), (0.42, 9.0, EASE_IN), (0.56, 0.0), (1.6, 0.0))

# "open": it shakes, squashes, springs up and the top flies open with a burst
# of light; "drop" is the moment the item leaves it; then it shrinks and fades.
opening = rig.animation("open")
shake = [(0.0, 0.0, EASE_IN_OUT)]
for i, angle in enumerate((5.0, -5.0, 6.0, -6.0, 7.0, -4.0)):
    shake.append((0.06 + 0.065 * i, angle, EASE_IN_OUT))
shake += [(0.45, 0.0, EASE_OUT), (OPEN_LENGTH, 0.0)]
opening.rotate("body", *shake)
opening.scale("bag", (0.0, 1.0, 1.0), (0.45, 1.0, 1.0, EASE_OUT), (0.58, 1.14, 0.84, EASE_OUT),
              (0.7, 0.92, 1.12, EASE_IN_OUT), (0.86, 1.04, 0.97, EASE_IN_OUT), (1.0, 1.0, 1.0, EASE_IN),
              (OPEN_LENGTH, 0.7, 0.7))
opening.translate("bag", (0.0, 0.0, 0.0), (0.58, 0.0, 0.0, EASE_OUT), (0.7, 0.0, 24.0, EASE_IN),
                  (0.86, 0.0, 0.0), (OPEN_LENGTH, 0.0, 0.0))
opening.rotate("flap", (0.0, 0.0), (OPEN_AT, 0.0, EASE_OUT), (0.8, 118.0, EASE_IN_OUT),
               (1.0, 96.0, EASE_IN_OUT), (1.15, 104.0), (OPEN_LENGTH, 104.0))
opening.rotate("handle", (0.0, 0.0), (OPEN_AT, 0.0, EASE_OUT), (0.8, -24.0, EASE_IN_OUT),
               (1.05, 10.0, EASE_IN_OUT), (1.25, 0.0), (OPEN_LENGTH, 0.0))
opening.attachment("glow", (0.0, None), (OPEN_AT, "bag/glow"))
opening.attachment("mouth", (0.0, None), (OPEN_AT, "bag/mouth"))
opening.scale("glow", (0.0, 0.0, 0.0), (OPEN_AT, 0.1, 0.1, EASE_OUT), (0.95, 1.3, 1.3, EASE_IN_OUT),
              (OPEN_LENGTH, 1.1, 1.1))
opening.rotate("glow", (0.0, 0.0), (OPEN_AT, 0.0), (OPEN_LENGTH, -60.0))
opening.color("glow", (0.0, "ffffffff"), (1.0, "ffffffff", EASE_IN), (OPEN_LENGTH, "ffffff00"))
for slot in ("body", "mouth", "flap", "handle", "shadow"):
    opening.color(slot, (0.0, "ffffffff"), (1.1, "ffffffff", EASE_IN), (OPEN_LENGTH, "ffffff00"))
opening.event(DROP_AT, "drop")
rig.event("drop")

if __name__ == "__main__":
    rig.write(sys.argv[1])
