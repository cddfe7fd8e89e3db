"""The gift box: a wrapped box with a gold ribbon and bow, in red, blue or green.

Origin at the middle of its bottom, where it stands (the game sets it low on
the gift button and scales it to the button's height). Skins "1", "2" and "3"
are the red, blue and green boxes: they change the box and the lid; the bow,
the light and the twinkles are shared.
"""
import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from props_rig import EASE_IN, EASE_IN_OUT, EASE_OUT, Rig  # noqa: E402

COLOURS = {"1": "red", "2": "blue", "3": "green"}
POP_AT, SPLASH_AT, OPEN_LENGTH = 0.45, 0.5, 1.4
SPARKLES = 6

rig = Rig(__file__)
rig.bone("shadow")
rig.bone("gift")                               # squash, stretch and wiggles, about the bottom
rig.bone("box", "gift", y=85)
rig.bone("lid", "gift", y=186)
rig.bone("bow", "lid", y=26)
rig.bone("burst", "gift", y=200)

rig.slot("shadow", "shadow", "gift/shadow")
rig.region("shadow", "gift/shadow")
rig.slot("burst", "burst")                     # shown only when the gift opens
rig.region("burst", "gift/burst")
rig.slot("box", "box", "box")
rig.slot("lid", "lid", "lid")
for skin, colour in [("default", "red")] + list(COLOURS.items()):
    rig.region("box", "box", f"gift/box_{colour}", skin=skin)
    rig.region("lid", "lid", f"gift/lid_{colour}", skin=skin)
rig.slot("bow", "bow", "gift/bow")
rig.region("bow", "gift/bow", y=36)
for i in range(SPARKLES):
    bone = rig.bone(f"sparkle{i}", "gift", y=200)
    rig.slot(bone, bone)
    rig.region(bone, "gift/sparkle")

# "idle": the box wiggles and its lid jumps, as if something wanted out; then a rest.
idle = rig.animation("idle")
idle.rotate("gift", (0.0, 0.0, EASE_IN_OUT), (0.15, 4.0, EASE_IN_OUT), (0.35, -4.0, EASE_IN_OUT),
            (0.5, 2.0, EASE_IN_OUT), (0.62, 0.0), (1.4, 0.0))
idle.scale("gift", (0.0, 1.0, 1.0, EASE_OUT), (0.1, 1.05, 0.95, EASE_IN_OUT), (0.25, 0.98, 1.03, EASE_IN_OUT),
           (0.4, 1.0, 1.0), (1.4, 1.0, 1.0))
idle.translate("lid", (0.0, 0.0, 0.0), (0.12, 0.0, 0.0, EASE_OUT), (0.22, 0.0, 12.0, EASE_IN),
               (0.32, 0.0, 0.0, EASE_OUT), (0.42, 0.0, 7.0, EASE_IN), (0.52, 0.0, 0.0), (1.4, 0.0, 0.0))
idle.rotate("lid", (0.0, 0.0), (0.12, 0.0, EASE_OUT), (0.22, 5.0, EASE_IN), (0.32, 0.0, EASE_OUT),
            (0.42, -4.0, EASE_IN), (0.52, 0.0), (1.4, 0.0))
idle.scale("bow", (0.0, 1.0, 1.0, EASE_IN_OUT), (0.7, 1.08, 1.08, EASE_IN_OUT), (1.4, 1.0, 1.0))

# "open": it shakes, squashes, and the lid pops off and spins away in a flash of
# light with twinkles; "splash" is the moment the reward bursts out; then the
# box shrinks and fades.
opening = rig.animation("open")
shake = [(0.0, 0.0, EASE_IN_OUT)]
for i, angle in enumerate((6.0, -6.0, 7.0, -7.0, 5.0, -3.0)):
    shake.append((0.05 + 0.05 * i, angle, EASE_IN_OUT))
shake += [(0.35, 0.0, EASE_OUT), (OPEN_LENGTH, 0.0)]
opening.rotate("gift", *shake)
opening.scale("gift", (0.0, 1.0, 1.0), (0.35, 1.0, 1.0, EASE_OUT), (POP_AT, 1.12, 0.86, EASE_OUT),
              (0.55, 0.94, 1.1, EASE_IN_OUT), (0.7, 1.0, 1.0, EASE_IN), (OPEN_LENGTH, 0.85, 0.85))
opening.translate("lid", (0.0, 0.0, 0.0), (POP_AT, 0.0, 0.0, EASE_OUT), (0.9, 140.0, 320.0, EASE_IN),
                  (OPEN_LENGTH, 190.0, 290.0))
opening.rotate("lid", (0.0, 0.0), (POP_AT, 0.0), (OPEN_LENGTH, -130.0))
opening.attachment("burst", (0.0, None), (POP_AT + 0.02, "gift/burst"))
opening.scale("burst", (0.0, 0.1, 0.1), (POP_AT + 0.02, 0.1, 0.1, EASE_OUT), (0.85, 1.3, 1.3),
              (OPEN_LENGTH, 1.5, 1.5))
opening.rotate("burst", (0.0, 0.0), (POP_AT, 0.0), (OPEN_LENGTH, 40.0))
opening.color("burst", (0.0, "ffffffff"), (0.9, "ffffffff", EASE_IN), (OPEN_LENGTH, "ffffff00"))
for i in range(SPARKLES):
    bone, angle = f"sparkle{i}", math.radians(90 + (i - (SPARKLES - 1) / 2) * 34)
    reach = 230.0 if i % 2 else 170.0
    opening.attachment(bone, (0.0, None), (POP_AT + 0.02, "gift/sparkle"))
    opening.translate(bone, (0.0, 0.0, 0.0), (POP_AT + 0.02, 0.0, 0.0, EASE_OUT),
                      (1.1, reach * math.cos(angle), reach * math.sin(angle) - 20.0))
    opening.scale(bone, (0.0, 0.3, 0.3), (POP_AT + 0.02, 0.3, 0.3, EASE_OUT), (0.75, 1.2, 1.2, EASE_IN),
                  (OPEN_LENGTH, 0.5, 0.5))
    opening.spin(bone, 0.0, OPEN_LENGTH, 180.0 if i % 2 else -180.0)
    opening.color(bone, (0.0, "ffffffff"), (1.1, "ffffffff", EASE_IN), (OPEN_LENGTH, "ffffff00"))
for slot, fade_from in (("lid", 1.0), ("bow", 1.0), ("box", 0.95), ("shadow", 0.95)):
    opening.color(slot, (0.0, "ffffffff"), (fade_from, "ffffffff", EASE_IN), (OPEN_LENGTH, "ffffff00"))
opening.event(SPLASH_AT, "splash")
rig.event("splash")

if __name__ == "__main__":
    rig.write(sys.argv[1])
